#include "app/Application.h"

#include "app/ChildFrame.h"
#include "app/CommandIds.h"
#include "app/CommandTable.h"
#include "app/DesktopRecentFiles.h"
#include "app/DravikDoc.h"
#include "app/FileNames.h"
#include "app/MainFrame.h"
#include "app/PreviewView.h"
#include "app/QtUserChoices.h"
#include "app/RecoveryManager.h"
#include "app/ShellPrompts.h"
#include "app/Translators.h"
#include "app/dialogs/Dialogs.h"
#include "app/stencils/StencilPalette.h"
#include "model/kvFont.h"
#include "platform/qt/QtDC.h"

#include <QCoreApplication>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLoggingCategory>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTimer>

#include <cstdlib>
#include <iostream>

#include <unistd.h>

namespace {

const QString kRecentSection = QStringLiteral("Recent File List");
constexpr int kSplashMilliseconds = 2000;
constexpr QSize kPictureSize(520, 317);

QPixmap PictureFromResource(const char* resource)
{
    QSvgRenderer renderer(QString::fromLatin1(resource));
    if (!renderer.isValid())
        return {};
    QPixmap picture(kPictureSize);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    renderer.render(&painter);
    return picture;
}

// ---------------------------------------------------------------------------
// Splash

std::unique_ptr<QPrinter> g_printer;

bool g_splashEnabled = true;
QPointer<CSplashWnd> g_splash;

// Offers every event of the application to the splash while it is shown.
class CSplashEventFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* event) override { return CSplashWnd::PreTranslateAppMessage(event); }
};

} // namespace

// ---------------------------------------------------------------------------

CRecentFileList::CRecentFileList(int size) : m_nSize(size) { }

void CRecentFileList::Load(const QSettings& settings)
{
    m_files.clear();
    for (int i = 1; i <= m_nSize; ++i) {
        // A name that is not UTF-8 is kept as its bytes.
        const QVariant value = settings.value(kRecentSection + QStringLiteral("/File%1").arg(i));
        const QString file = value.typeId() == QMetaType::QByteArray
                                 ? FileNameFromBytes(value.toByteArray().toStdString())
                                 : value.toString();
        if (!file.isEmpty() && !m_files.contains(file))
            m_files.append(file);
    }
}

void CRecentFileList::Save(QSettings& settings) const
{
    settings.remove(kRecentSection);
    for (int i = 0; i < m_files.size(); ++i) {
        const QString& file = m_files[i];
        const std::string bytes = FileNameToBytes(file);
        const bool utf8 = FileNameForDisplay(file) == file;
        settings.setValue(kRecentSection + QStringLiteral("/File%1").arg(i + 1),
                          utf8 ? QVariant(file) : QVariant(QByteArray::fromStdString(bytes)));
    }
}

void CRecentFileList::Add(const QString& path)
{
    const QString absolute = AbsoluteFileName(path);
    m_files.removeAll(absolute);
    m_files.prepend(absolute);
    while (m_files.size() > m_nSize)
        m_files.removeLast();
}

void CRecentFileList::Remove(const QString& path)
{
    m_files.removeAll(path);
}

QString CRecentFileList::MenuText(int index) const
{
    if (index < 0 || index >= m_files.size())
        return {};
    constexpr int kLongest = 48;
    QString shown = FileNameForDisplay(m_files[index]);
    const QString home = QDir::homePath();
    if (!home.isEmpty() && home != QLatin1String("/") && shown.startsWith(home + QLatin1Char('/')))
        shown = QLatin1Char('~') + shown.mid(home.size());
    if (shown.size() > kLongest) {
        // Keep the file name whole and as much of the folder's start as fits.
        const QString name = FileNameOnly(shown);
        const qsizetype keep = std::max<qsizetype>(4, kLongest - name.size() - 4);
        shown = shown.left(keep) + QStringLiteral("...") + QLatin1Char('/') + name;
    }
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return QStringLiteral("&%1 %2").arg(index + 1).arg(shown);
}

// ---------------------------------------------------------------------------

CSplashWnd::CSplashWnd(const QPixmap& picture, QWidget* parent) : QSplashScreen(picture)
{
    // An ordinary frameless window over the main window, not a splash
    // window that the desktop keeps above every other program's; it takes
    // no focus, so that the first key reaches the application (and closes
    // it).
    if (parent)
        setParent(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    else
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("splash"));
    QTimer::singleShot(kSplashMilliseconds, this, &CSplashWnd::HideSplashScreen);
    qApp->installEventFilter(new CSplashEventFilter(this));
}

CSplashWnd::~CSplashWnd() = default;

void CSplashWnd::EnableSplashScreen(bool enable)
{
    g_splashEnabled = enable;
}

void CSplashWnd::ShowSplashScreen(QWidget* parent)
{
    if (!g_splashEnabled || g_splash)
        return;
    const QPixmap picture = PictureFromResource(kSplashResource);
    if (picture.isNull())
        return;
    g_splash = new CSplashWnd(picture, parent);
    if (parent && parent->screen())
        g_splash->move(parent->screen()->geometry().center() - g_splash->rect().center());
    g_splash->show();
    g_splash->repaint();
}

void CSplashWnd::HideSplashScreen()
{
    if (!g_splash)
        return;
    CSplashWnd* splash = g_splash;
    g_splash = nullptr;
    splash->close();
    if (QWidget* main = qApp->activeWindow())
        main->update();
}

CSplashWnd* CSplashWnd::Current()
{
    return g_splash;
}

bool CSplashWnd::PreTranslateAppMessage(QEvent* event)
{
    if (!g_splash)
        return false;
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Claim the key so that no shortcut runs; its key press follows.
        event->accept();
        return true;
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::NonClientAreaMouseButtonPress:
        HideSplashScreen();
        return true;
    default:
        return false;
    }
}

// ---------------------------------------------------------------------------

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("aboutDialog"));
    setWindowTitle(QCoreApplication::translate("CAboutDlg", "About DraVik"));
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
    // The layout of the dialog units at the About box's font (1.5 pixels
    // across and 1.625 down per unit): the picture fills the whole box.
    setFixedSize(kPictureSize);

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("aboutPicture"));
    picture->setPixmap(PictureFromResource(kAboutResource));
    picture->setGeometry(0, 0, kPictureSize.width(), kPictureSize.height());

    auto* version = new QLabel(VersionText(), this);
    version->setObjectName(QStringLiteral("aboutVersion"));
    version->setTextFormat(Qt::PlainText);
    version->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    version->setGeometry(33, 273, 98, 13);

    auto* second = new QLabel(
        QCoreApplication::translate("CAboutDlg", "Built with Qt %1").arg(QString::fromLatin1(qVersion())), this);
    second->setTextFormat(Qt::PlainText);
    second->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    second->setGeometry(195, 273, 177, 13);

    auto* ok = new QPushButton(QCoreApplication::translate("CAboutDlg", "OK"), this);
    ok->setObjectName(QStringLiteral("aboutOk"));
    ok->setDefault(true);
    ok->setGeometry(415, 265, 75, 24);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

QString CAboutDlg::VersionText()
{
    // The one version of the program, the build's, as --version prints it.
    return QStringLiteral("DraVik  v" DRAVIK_VERSION);
}

// ---------------------------------------------------------------------------

CDravikApp::CDravikApp(std::unique_ptr<QSettings> settings, CShellPrompts* prompts, QObject* parent)
    : QObject(parent), m_pSettings(std::move(settings)), m_pPrompts(prompts ? prompts : &DefaultShellPrompts()),
      m_recentFiles(kRecentFileCount)
{
    if (!m_pSettings)
        m_pSettings = std::make_unique<QSettings>(QString::fromLatin1(kOrganisationName), QString::fromLatin1(kAppName));
}

CDravikApp::~CDravikApp()
{
    // The windows go before the settings and prompts they use.
    m_pMainFrame.reset();
}

QPrinter& CDravikApp::Printer()
{
    if (!g_printer) {
        g_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        // The printer goes with the application object, not after it.
        qAddPostRoutine([] { g_printer.reset(); });
    }
    return *g_printer;
}

QString CDravikApp::PrepareStencilFolder(QSettings& settings)
{
    // The user's own stencils; the ones that come with the program are read
    // where they are installed. Nothing is made here: the folder appears
    // when a stencil is first saved or added.
    const QString folder = UserStencilFolder();
    settings.setValue(QStringLiteral("Stencils/Folder"), folder);
    return folder;
}

bool CDravikApp::InitInstance(const QStringList& files, bool showSplash)
{
    CSplashWnd::EnableSplashScreen(showSplash);
    m_recentFiles.Load(*m_pSettings);
    PrepareStencilFolder(*m_pSettings);
    m_pSettings->sync();
    CDravikDoc::RemoveStalePreviewFiles();

    m_pMainFrame = std::make_unique<CMainFrame>(this);
    InstallStencils(*m_pMainFrame, *m_pSettings, *m_pPrompts);
    m_pMainFrame->show();
    CSplashWnd::ShowSplashScreen(m_pMainFrame.get());

    // Before the files named: one of them may be among the drawings
    // recovered, and is then shown as recovered.
    if (m_pRecovery)
        m_pRecovery->OfferRecovery(*m_pMainFrame);
    for (const QString& file : files)
        OpenDocumentFile(file);
    return true;
}

CRecoveryManager& CDravikApp::EnableRecovery(const QString& folder)
{
    m_pRecovery = std::make_unique<CRecoveryManager>(*m_pPrompts, folder);
    return *m_pRecovery;
}

CDravikDoc* CDravikApp::OnFileNew()
{
    auto doc = std::make_unique<CDravikDoc>();
    doc->SetPrompts(m_pPrompts);
    CDravikDoc* added = m_pMainFrame->AddDocument(std::move(doc));
    if (m_pRecovery)
        m_pRecovery->Watch(*added);
    return added;
}

void CDravikApp::OnFileOpen()
{
    const QString path = m_pPrompts->AskOpenFileName(m_pMainFrame.get(), CDravikDoc::DrawingFileFilter());
    if (!path.isEmpty())
        OpenDocumentFile(path);
}

CDravikDoc* CDravikApp::OpenDocumentFile(const QString& path)
{
    const QString absolute = AbsoluteFileName(path);
    if (CDravikDoc* open = m_pMainFrame->FindDocument(absolute)) {
        m_pMainFrame->ActivateDocument(open);
        return open;
    }
    auto doc = std::make_unique<CDravikDoc>();
    doc->SetPrompts(m_pPrompts);
    QString error;
    if (!doc->OpenFile(absolute, &error)) {
        // A drawing that cannot be read opens nothing: an empty drawing
        // under its name would overwrite the file with nothing on Save.
        m_pPrompts->ShowMessage(m_pMainFrame.get(), error);
        if (m_recentFiles.Files().contains(absolute)) {
            m_recentFiles.Remove(absolute);
            m_recentFiles.Save(*m_pSettings);
            emit recentFilesChanged();
        }
        return nullptr;
    }
    AddToRecentFiles(absolute);
    CDravikDoc* added = m_pMainFrame->AddDocument(std::move(doc));
    if (m_pRecovery)
        m_pRecovery->Watch(*added);
    return added;
}

void CDravikApp::OnFilePrintSetup()
{
    QPageSetupDialog dialog(&Printer(), m_pMainFrame.get());
    dialog.exec();
}

void CDravikApp::OnAppAbout()
{
    CAboutDlg dialog(m_pMainFrame.get());
    dialog.exec();
}

void CDravikApp::OpenRecentFile(int index)
{
    if (index < 0 || index >= m_recentFiles.Files().size())
        return;
    OpenDocumentFile(m_recentFiles.Files()[index]);
}

void CDravikApp::AddToRecentFiles(const QString& path)
{
    m_recentFiles.Add(path);
    m_recentFiles.Save(*m_pSettings);
    AddToDesktopRecentFiles(path, QStringLiteral("application/x-dravik-drawing"));
    emit recentFilesChanged();
}

// ---------------------------------------------------------------------------

namespace {

bool IsSet(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value;
}

// A graphics processor the browser component can draw with: a render node
// of the kernel's graphics drivers, and a platform that shows windows.
bool CanUseGraphicsProcessor()
{
    if (qgetenv("QT_QPA_PLATFORM").startsWith("offscreen"))
        return false;
    const QDir dri(QStringLiteral("/dev/dri"));
    return !dri.entryList({ QStringLiteral("renderD*") }, QDir::System).isEmpty();
}

} // namespace

void PrepareEditorEnvironment()
{
    // Chromium refuses to run as root with its sandbox on; an ordinary user
    // keeps the sandbox.
    if (geteuid() == 0 && !IsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
    if (!CanUseGraphicsProcessor()) {
        QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
        if (!flags.contains("--disable-gpu")) {
            flags = flags.isEmpty() ? QByteArray("--disable-gpu") : flags + " --disable-gpu";
            qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
        }
        if (!IsSet("QT_QUICK_BACKEND"))
            setenv("QT_QUICK_BACKEND", "software", 1);
        // Nothing then draws through OpenGL: without this, the X platform
        // loads and starts the software OpenGL driver before the first
        // window shows, a tenth of a second of the start.
        if (!IsSet("QT_XCB_GL_INTEGRATION"))
            setenv("QT_XCB_GL_INTEGRATION", "none", 1);
    }
    // The browser component shares its drawing contexts with the widgets.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // It also reports its set-up on every start; only its warnings are of
    // interest.
    if (!IsSet("QT_LOGGING_RULES"))
        QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));
}

namespace {

constexpr int kDrawnTries = 20;
constexpr int kRenderSettleMs = 1000;

// Whether the middle of the pane (below its bar of buttons) is one colour.
bool IsUniform(const QImage& pane)
{
    const QImage image = pane.copy(0, pane.height() / 4, pane.width(), pane.height() / 2);
    if (image.isNull())
        return true;
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != first)
                return false;
    return true;
}

// The page draws a moment after it has loaded, later on a busy machine:
// while the preview pane is still blank the picture waits a little more,
// a few times, then is taken as it is (a drawing may be empty).
void SaveScreenshotOnceDrawn(CMainFrame* frame, const QString& screenshotPath, int triesLeft)
{
    CChildFrame* child = frame->ActiveChild();
    if (triesLeft > 0 && child && IsUniform(child->GetPreviewView()->grab().toImage())) {
        QTimer::singleShot(kRenderSettleMs / 2, frame, [frame, screenshotPath, triesLeft] {
            SaveScreenshotOnceDrawn(frame, screenshotPath, triesLeft - 1);
        });
        return;
    }
    const bool saved = frame->grab().save(screenshotPath, "PNG");
    if (!saved)
        std::cerr << "dravik: "
                  << QCoreApplication::translate("CommandLine", "cannot write %1").arg(screenshotPath).toStdString()
                  << "\n";
    QCoreApplication::exit(saved ? 0 : 1);
}

// A message of the command line's, in the user's language.
std::string Message(const char* text)
{
    return QCoreApplication::translate("CommandLine", text).toStdString();
}

// The testing aid: preview the active drawing, wait for the page, save a
// picture of the main window, end with 0 on success.
void ScheduleScreenshot(CDravikApp& dravik, const QString& screenshotPath)
{
    constexpr int kGiveUpMs = 60000;
    CMainFrame* frame = dravik.GetMainFrame();
    QTimer::singleShot(kGiveUpMs, qApp, [] {
        std::cerr << "dravik: " << Message(QT_TRANSLATE_NOOP("CommandLine", "the preview did not load in time"))
                  << "\n";
        QCoreApplication::exit(1);
    });
    QTimer::singleShot(0, frame, [frame, screenshotPath] {
        CChildFrame* child = frame->ActiveChild();
        if (!child) {
            std::cerr << "dravik: " << Message(QT_TRANSLATE_NOOP("CommandLine", "no drawing is open to preview"))
                      << "\n";
            QCoreApplication::exit(1);
            return;
        }
        CSplashWnd::HideSplashScreen();
        QObject::connect(child->GetPreviewView(), &CSvgViewHtml::previewLoaded, frame,
                         [frame, screenshotPath](bool ok) {
                             if (!ok) {
                                 const char* text = QT_TRANSLATE_NOOP("CommandLine", "the preview could not be shown");
                                 std::cerr << "dravik: " << Message(text) << "\n";
                                 QCoreApplication::exit(1);
                                 return;
                             }
                             QTimer::singleShot(kRenderSettleMs, frame, [frame, screenshotPath] {
                                 SaveScreenshotOnceDrawn(frame, screenshotPath, kDrawnTries);
                             });
                         });
        if (!child->GetDocument()->Preview()) {
            const char* text = QT_TRANSLATE_NOOP("CommandLine", "the preview file could not be written");
            std::cerr << "dravik: " << Message(text) << "\n";
            QCoreApplication::exit(1);
        }
    });
}

} // namespace

int RunEditor(int& argc, char** argv, const QStringList& files, const QString& screenshotPath)
{
    PrepareEditorEnvironment();
    QApplication app(argc, argv);
    InstallTranslators(app);
    QCoreApplication::setOrganizationName(QString::fromLatin1(kOrganisationName));
    QCoreApplication::setApplicationName(QString::fromLatin1(kAppName));
    QGuiApplication::setWindowIcon(QIcon(QString::fromLatin1(kAppIconResource)));
    InstallQtMeasuringDC();
    SetFontPicker(PickFontForModel);
    InstallPropertiesDialogs();

    CDravikApp dravik;
    dravik.EnableRecovery();
    if (!dravik.InitInstance(files, screenshotPath.isEmpty()))
        return 1;
    if (!screenshotPath.isEmpty())
        ScheduleScreenshot(dravik, screenshotPath);
    return app.exec();
}
