#pragma once
// The right-hand pane of a document window: the drawing as a web browser
// renders its SVG, so that motion animations play and hyperlinks can be
// followed. It stays empty until the document's first Preview and reloads
// the preview file on every Preview (update hint 1); edits alone do not
// refresh it. Where the browser component cannot run, the pane says so in
// words and the rest of the editor works on.
//
// The browser component takes a second or more to start, so the pane does
// not start it when it is made: its window starts it once the drawing has
// been painted (StartBrowser), and the first Preview starts it if nothing
// did before. Until then the pane is blank.
//
// The page shows the drawing and its animations and nothing else runs:
// scripts, plugins and pop-ups are off, and the page reaches no file but the
// preview file and nothing on the network. A click on a link never
// navigates the pane: an http, https or mailto address opens in the
// desktop's programs after a question, any other is refused with a line in
// the status bar.

#include <QUrl>
#include <QWidget>

class CDravikDoc;
class QLabel;
class QStackedLayout;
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

signals:
    // A preview load ended; ok is false when the page could not be shown.
    void previewLoaded(bool ok);
    // A click on a link that is not followed, with the status-bar line.
    void linkRefused(const QString& line);

private:
    void CreateBrowser();
    void OnLinkClicked(const QUrl& clicked);
    void ShowNotice(const QString& text);

    CDravikDoc* m_pDoc;
    QStackedLayout* m_pStack;
    QLabel* m_pNotice;
    // Shown until the browser starts.
    QWidget* m_pBlank;
    QWebEngineView* m_pBrowser { nullptr };
    bool m_bBrowserTried { false };
    QUrl m_url;
    QString m_lastRefusal;
};
