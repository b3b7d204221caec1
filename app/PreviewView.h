#pragma once
// The right-hand pane of a document window: the drawing as a web browser
// renders its SVG, so that motion animations play and hyperlinks can be
// followed. It loads the preview file on every Preview (update hint 1) and
// whenever the file follows an edit by itself (app/LivePreview.h), which it
// does while the pane is shown; a new drawing's pane stays empty until the
// first change. Where the browser component cannot run, the pane says so
// in words and the rest of the editor works on.
//
// The browser component takes a second or more to start, so the pane does
// not start it when it is made: its window starts it once the drawing has
// been painted (StartBrowser), and the first Preview starts it if nothing
// did before. Until then the pane is blank.
//
// The animations run only while someone can watch them (app/
// PreviewPlayback.h): paused, the pane shows a still picture of the moment
// and the browser's page is frozen. A Play/Pause button at the top of the
// pane pauses and resumes them; Preview resumes them too.
//
// The page shows the drawing and its animations and nothing else runs:
// scripts, plugins and pop-ups are off, and the page reaches no file but the
// preview file and nothing on the network. A click on a link never
// navigates the pane: an http, https or mailto address opens in the
// desktop's programs after a question, any other is refused with a line in
// the status bar.

#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QWidget>

class CDravikDoc;
class CPreviewPlayback;
class QLabel;
class QStackedLayout;
class QToolButton;
class QWebEngineView;

class CSvgViewHtml : public QWidget {
    Q_OBJECT
public:
    explicit CSvgViewHtml(CDravikDoc* doc, QWidget* parent = nullptr);
    ~CSvgViewHtml() override;

    CDravikDoc* GetDocument() const { return m_pDoc; }
    // The document's update notifications: hint 1 loads "file://" followed
    // by the preview path; every other hint is ignored.
    void OnUpdate(QObject* sender, int hint);

    // The address of the last Preview; empty before the first.
    QUrl GetLoadedUrl() const { return m_url; }
    // Starts the browser component for this pane, unless it runs already
    // or cannot run here (then the pane shows its notice).
    void StartBrowser();
    // The browser, started now if it was not yet; null where the pane shows
    // its notice instead.
    QWebEngineView* GetBrowser();
    bool IsBrowserStarted() const { return m_pBrowser != nullptr; }
    bool IsShowingNotice() const;
    QString GetNotice() const;

    // Whether the browser component can run in this process (its helper
    // program exists, and it has not been turned off).
    static bool IsWebEngineAvailable();
    // Turns the browser off for panes made from now on (tests of the pane
    // without a browser).
    static void SetWebEngineAllowed(bool allowed);

    // The status-bar line of the last link refused; empty before one.
    QString GetLastRefusal() const { return m_lastRefusal; }

    // When the animations may run, and the button that pauses them.
    CPreviewPlayback& Playback() const { return *m_pPlayback; }
    QToolButton* GetPlayButton() const { return m_pPlayButton; }
    // The line beside the button: why the animations are paused.
    QString GetStateText() const;
    // The still picture shown while paused, or null while the page shows.
    const QLabel* GetStill() const;

signals:
    // A preview load ended; ok is false when the page could not be shown.
    void previewLoaded(bool ok);
    // A click on a link that is not followed, with the status-bar line.
    void linkRefused(const QString& line);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void CreateBar();
    void CreateBrowser();
    void OnLinkClicked(const QUrl& clicked);
    void ShowNotice(const QString& text);
    void Load();
    void StartLoad();
    void OnLiveWritten();
    void OnLoadFinished(bool ok);
    // Shows the page running, or a still of it with the page frozen.
    void ApplyPlayback();
    void FreezeHiddenPage();
    void TakeStillAndFreeze();
    // Puts a still of the page in its place, when the page shows one.
    void ShowStill();
    void UpdateBar();
    void TellShown(bool shown);

    CDravikDoc* m_pDoc;
    QPointer<CDravikDoc> m_pDocAlive;
    QWidget* m_pBar { nullptr };
    QToolButton* m_pPlayButton { nullptr };
    QLabel* m_pState { nullptr };
    QStackedLayout* m_pStack { nullptr };
    QLabel* m_pNotice;
    QLabel* m_pStill;
    // Shown until the browser starts.
    QWidget* m_pBlank;
    QWebEngineView* m_pBrowser { nullptr };
    bool m_bBrowserTried { false };
    CPreviewPlayback* m_pPlayback;
    QTimer m_stillTimer;
    QUrl m_url;
    QString m_lastRefusal;
    // A page has been loaded (so a still of it means something).
    bool m_bHasPage { false };
    bool m_bLoading { false };
    // The page was reloaded with a changed drawing while paused: the still
    // shows the drawing as it was.
    bool m_bStillIsOld { false };
};
