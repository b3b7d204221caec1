#pragma once
// The editor's start-up and the application-wide pieces: the settings
// (stencil folder, current stencil, recent files), the main frame, File New
// and Open, Print Setup, the splash window and the About box.

#include <QDialog>
#include <QObject>
#include <QSettings>
#include <QSplashScreen>
#include <QString>
#include <QStringList>

#include <memory>

class CDravikDoc;
class CMainFrame;
class CRecoveryManager;
class CShellPrompts;
class QPrinter;
class QSettings;

inline constexpr const char* kAppName = "DraVik";
inline constexpr const char* kOrganisationName = "DraVik";

// The recent-file list: the four drawings last opened or saved, newest
// first, kept in the settings under "Recent File List" as File1 ... File4.
class CRecentFileList {
public:
    explicit CRecentFileList(int size);

    void Load(const QSettings& settings);
    void Save(QSettings& settings) const;
    // Puts path first (once); the oldest falls off the end.
    void Add(const QString& path);
    void Remove(const QString& path);
    const QStringList& Files() const { return m_files; }
    // The menu text of entry index: "&1 " and the path, '&' doubled and a
    // long folder shortened in the middle.
    QString MenuText(int index) const;

private:
    int m_nSize;
    QStringList m_files;
};

// The splash window: the start-up picture for two seconds over the main
// window (never above other programs' windows), closed earlier by the first
// key or mouse button pressed in the application, which it then swallows.
// At most one exists.
class CSplashWnd : public QSplashScreen {
    Q_OBJECT
public:
    static void EnableSplashScreen(bool enable);
    // Shows the splash unless disabled or already shown.
    static void ShowSplashScreen(QWidget* parent);
    static void HideSplashScreen();
    static CSplashWnd* Current();
    // The application-wide event filter's test: true when the event closed
    // the splash (and must go nowhere else).
    static bool PreTranslateAppMessage(QEvent* event);

    ~CSplashWnd() override;

private:
    CSplashWnd(const QPixmap& picture, QWidget* parent);
};

// The About box: the About picture covering the dialog, the version text,
// a second line, and OK.
class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);
    static QString VersionText();
};

class CDravikApp : public QObject {
    Q_OBJECT
public:
    // settings: where the settings live (null: the user's own under the
    // organisation and "DraVik"); prompts: the dialogs (null: Qt's).
    explicit CDravikApp(std::unique_ptr<QSettings> settings = nullptr, CShellPrompts* prompts = nullptr,
                        QObject* parent = nullptr);
    ~CDravikApp() override;

    // Start-up: the stencil folder, the recent files, the main frame (shown,
    // with the splash when enabled), then the drawings named. False when
    // the main frame could not be made.
    bool InitInstance(const QStringList& files, bool showSplash);
    // Before InitInstance: keeps unsaved changes in recovery files in
    // folder (empty: the user's data folder), and offers at start what an
    // editor that died left there.
    CRecoveryManager& EnableRecovery(const QString& folder = {});
    CRecoveryManager* Recovery() const { return m_pRecovery.get(); }

    CMainFrame* GetMainFrame() const { return m_pMainFrame.get(); }
    QSettings& Settings() const { return *m_pSettings; }
    CShellPrompts& Prompts() const { return *m_pPrompts; }
    CRecentFileList& RecentFiles() { return m_recentFiles; }
    // The printer and page set-up that Print Setup edits and printing uses.
    static QPrinter& Printer();

    // Resets "Stencils/Folder" to the user's own stencil folder,
    // $XDG_DATA_HOME/dravik/stencils/, without making it. Returns it.
    static QString PrepareStencilFolder(QSettings& settings);

    // The application's commands.
    CDravikDoc* OnFileNew();
    void OnFileOpen();
    // Opens path (or shows its window when it is open already); null after
    // a message when it cannot be read.
    CDravikDoc* OpenDocumentFile(const QString& path);
    void OnFilePrintSetup();
    void OnAppAbout();
    void OpenRecentFile(int index);
    // Records path in the recent-file list and the settings.
    void AddToRecentFiles(const QString& path);

signals:
    void recentFilesChanged();

private:
    std::unique_ptr<QSettings> m_pSettings;
    CShellPrompts* m_pPrompts;
    CRecentFileList m_recentFiles;
    // Outlives the main frame: its documents remove their files on closing.
    std::unique_ptr<CRecoveryManager> m_pRecovery;
    std::unique_ptr<CMainFrame> m_pMainFrame;
};

// Before the QApplication exists: what the web browser component needs to
// start here (no Chromium sandbox when running as root, software drawing
// where no graphics processor can be used).
void PrepareEditorEnvironment();

// The editor's whole run: files are opened at start; with screenshotPath
// set, the first drawing is previewed, the window saved as a picture there
// once the preview has loaded, and the program ends (a testing aid). argc
// and argv are the application's (Qt's options, the program's name first);
// they must outlive the run.
int RunEditor(int& argc, char** argv, const QStringList& files, const QString& screenshotPath);
