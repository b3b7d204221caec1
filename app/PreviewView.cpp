#include "app/PreviewView.h"

#include "app/DravikDoc.h"
#include "app/PreviewLinks.h"
#include "app/ShellPrompts.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLabel>
#include <QLibraryInfo>
#include <QMainWindow>
#include <QStackedLayout>
#include <QStatusBar>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

#include <functional>

namespace {

bool g_webEngineAllowed = true;

const QString kCannotStart = QStringLiteral(
    "The preview cannot be shown: the web browser component that draws it could not be started.\n\n"
    "The drawing can still be edited, saved and written as SVG.");

// One private profile for all preview panes: nothing the previews load is
// kept on disk (no cache, no cookies), and it ends with the program.
QWebEngineProfile* PreviewProfile()
{
    static QWebEngineProfile* profile = [] {
        auto* created = new QWebEngineProfile(QCoreApplication::instance());
        created->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
        return created;
    }();
    return profile;
}

// Everything the page asks for that is not the preview file itself is
// refused: no other local file, nothing from the network.
class CPreviewRequestFilter final : public QWebEngineUrlRequestInterceptor {
public:
    CPreviewRequestFilter(std::function<QUrl()> previewUrl, QObject* parent)
        : QWebEngineUrlRequestInterceptor(parent), m_previewUrl(std::move(previewUrl)) { }

    void interceptRequest(QWebEngineUrlRequestInfo& info) override
    {
        const QUrl preview = m_previewUrl();
        if (preview.isEmpty() || info.requestUrl().adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment) != preview)
            info.block(true);
    }

private:
    std::function<QUrl()> m_previewUrl;
};

// The page of a preview: the drawing and its animations, nothing else. It
// navigates only to the preview file, opens no windows, and hands every
// link click to the pane instead of following it.
class CPreviewPage final : public QWebEnginePage {
public:
    CPreviewPage(QWebEngineProfile* profile, QObject* parent, std::function<QUrl()> previewUrl,
                 std::function<void(const QUrl&)> linkClicked)
        : QWebEnginePage(profile, parent), m_previewUrl(std::move(previewUrl)), m_linkClicked(std::move(linkClicked))
    {
        using S = QWebEngineSettings;
        QWebEngineSettings* s = settings();
        for (const S::WebAttribute off :
             { S::JavascriptEnabled, S::JavascriptCanOpenWindows, S::JavascriptCanAccessClipboard, S::JavascriptCanPaste,
               S::LocalStorageEnabled, S::LocalContentCanAccessRemoteUrls, S::LocalContentCanAccessFileUrls,
               S::PluginsEnabled, S::AllowRunningInsecureContent, S::AllowGeolocationOnInsecureOrigins,
               S::AllowWindowActivationFromJavaScript, S::HyperlinkAuditingEnabled, S::DnsPrefetchEnabled,
               S::PdfViewerEnabled, S::NavigateOnDropEnabled, S::WebGLEnabled, S::ScreenCaptureEnabled,
               S::FullScreenSupportEnabled, S::AutoLoadIconsForPage, S::TouchIconsEnabled })
            s->setAttribute(off, false);
        s->setUnknownUrlSchemePolicy(S::DisallowUnknownUrlSchemes);
        setUrlRequestInterceptor(new CPreviewRequestFilter(m_previewUrl, this));
    }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override
    {
        if (type == NavigationTypeLinkClicked) {
            m_linkClicked(url);
            return false;
        }
        return isMainFrame && url == m_previewUrl();
    }
    QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }

private:
    std::function<QUrl()> m_previewUrl;
    std::function<void(const QUrl&)> m_linkClicked;
};

// Links of these schemes open in the desktop's browser or mail program,
// after a question; any other is refused.
bool OpensOutside(const QUrl& address)
{
    if (!address.isValid())
        return false;
    const QString scheme = address.scheme().toLower();
    if (scheme == QLatin1String("mailto"))
        return !address.path().isEmpty();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !address.host().isEmpty();
}

// A long address shortened for a question or a status line.
QString Shortened(const QString& address)
{
    constexpr qsizetype kLongest = 200;
    return address.size() <= kLongest ? address : address.left(kLongest - 1) + QChar(0x2026);
}

} // namespace

CSvgViewHtml::CSvgViewHtml(CDravikDoc* doc, QWidget* parent)
    : QWidget(parent), m_pDoc(doc), m_pStack(new QStackedLayout(this)), m_pNotice(new QLabel(this)),
      m_pBlank(new QWidget(this))
{
    setObjectName(QStringLiteral("previewPane"));
    // The page fills the pane exactly: no margin, no frame of our own.
    m_pStack->setContentsMargins(0, 0, 0, 0);
    m_pNotice->setWordWrap(true);
    m_pNotice->setAlignment(Qt::AlignCenter);
    m_pNotice->setMargin(16);
    m_pStack->addWidget(m_pNotice);
    m_pStack->addWidget(m_pBlank);

    // Whether the component is there is known at once; it is started later.
    if (IsWebEngineAvailable())
        m_pStack->setCurrentWidget(m_pBlank);
    else
        StartBrowser();

    if (m_pDoc)
        connect(m_pDoc, &CDravikDoc::updateViews, this, &CSvgViewHtml::OnUpdate);
}

CSvgViewHtml::~CSvgViewHtml()
{
    // The page goes before its view: the profile it belongs to outlives both.
    if (m_pBrowser)
        delete m_pBrowser->page();
}

void CSvgViewHtml::StartBrowser()
{
    if (m_bBrowserTried)
        return;
    m_bBrowserTried = true;
    if (IsWebEngineAvailable())
        CreateBrowser();
    else
        ShowNotice(kCannotStart);
}

QWebEngineView* CSvgViewHtml::GetBrowser()
{
    StartBrowser();
    return m_pBrowser;
}

void CSvgViewHtml::CreateBrowser()
{
    m_pBrowser = new QWebEngineView(this);
    m_pBrowser->setPage(new CPreviewPage(
        PreviewProfile(), m_pBrowser, [this] { return m_url; }, [this](const QUrl& url) { OnLinkClicked(url); }));
    m_pBrowser->setContextMenuPolicy(Qt::NoContextMenu);
    m_pStack->addWidget(m_pBrowser);
    m_pStack->setCurrentWidget(m_pBrowser);

    connect(m_pBrowser, &QWebEngineView::loadFinished, this, &CSvgViewHtml::previewLoaded);
    connect(m_pBrowser, &QWebEngineView::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int) {
                if (status == QWebEnginePage::NormalTerminationStatus)
                    return;
                ShowNotice(QStringLiteral("The preview stopped: the web browser component that draws it "
                                          "ended unexpectedly.\n\nPreview again to retry."));
                emit previewLoaded(false);
            });
}

void CSvgViewHtml::OnUpdate(QObject*, int hint)
{
    if (hint != CDravikDoc::hintPreviewWritten || !m_pDoc)
        return;
    m_url = QUrl(QStringLiteral("file://") + m_pDoc->GetPreviewPath());
    StartBrowser();
    if (!m_pBrowser) {
        emit previewLoaded(false);
        return;
    }
    m_pStack->setCurrentWidget(m_pBrowser);
    // A load of the same address navigates again, so an unchanged address
    // still shows the rewritten file.
    m_pBrowser->load(m_url);
}

void CSvgViewHtml::OnLinkClicked(const QUrl& clicked)
{
    // The preview file holds each link as "?link=N"; the drawing's own
    // address is looked up by N.
    QString address = clicked.toString();
    if (const std::optional<std::size_t> index = PreviewLinkIndex(clicked, m_url); index && m_pDoc) {
        if (const std::optional<QString> typed = m_pDoc->GetPreviewLink(*index))
            address = *typed;
    }
    const QUrl target(address.trimmed(), QUrl::StrictMode);
    if (OpensOutside(target)) {
        if (m_pDoc
            && m_pDoc->Prompts().AskYesNo(this, QStringLiteral("Open %1 in your browser?").arg(Shortened(address))))
            QDesktopServices::openUrl(target);
        return;
    }
    const QString refusal = QStringLiteral("The preview does not follow this link: %1 (only http, https and "
                                           "mailto links open, in your browser)")
                                .arg(Shortened(address));
    m_lastRefusal = refusal;
    if (auto* frame = qobject_cast<QMainWindow*>(window()))
        frame->statusBar()->showMessage(refusal, 10000);
    emit linkRefused(refusal);
}

bool CSvgViewHtml::IsShowingNotice() const
{
    return m_pStack->currentWidget() == m_pNotice;
}

QString CSvgViewHtml::GetNotice() const
{
    return IsShowingNotice() ? m_pNotice->text() : QString();
}

void CSvgViewHtml::ShowNotice(const QString& text)
{
    m_pNotice->setText(text);
    m_pStack->setCurrentWidget(m_pNotice);
}

bool CSvgViewHtml::IsWebEngineAvailable()
{
    if (!g_webEngineAllowed)
        return false;
    // Without its helper program the engine cannot render a page; asking it
    // to would end the whole process.
    QString helper = qEnvironmentVariable("QTWEBENGINE_PROCESS_PATH");
    if (helper.isEmpty())
        helper = QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) + QStringLiteral("/QtWebEngineProcess");
    return QFileInfo(helper).isExecutable();
}

void CSvgViewHtml::SetWebEngineAllowed(bool allowed)
{
    g_webEngineAllowed = allowed;
}
