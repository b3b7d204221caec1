#include "app/PreviewView.h"

#include "app/DravikDoc.h"
#include "app/LivePreview.h"
#include "app/PreviewLinks.h"
#include "app/PreviewPlayback.h"
#include "app/ShellPrompts.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLabel>
#include <QLibraryInfo>
#include <QMainWindow>
#include <QStackedLayout>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

#include <functional>

namespace {

bool g_webEngineAllowed = true;

// How long a page just loaded takes to show its first picture.
constexpr int kFirstPictureMs = 300;

QString CannotStartText()
{
    return QCoreApplication::translate("CSvgViewHtml",
                                       "The preview cannot be shown: the web browser component that draws it could "
                                       "not be started.\n\nThe drawing can still be edited, saved and written as SVG.");
}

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
    : QWidget(parent), m_pDoc(doc), m_pDocAlive(doc), m_pNotice(new QLabel(this)), m_pStill(new QLabel(this)),
      m_pBlank(new QWidget(this)), m_pPlayback(new CPreviewPlayback(this))
{
    setObjectName(QStringLiteral("previewPane"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    CreateBar();
    column->addWidget(m_pBar);
    // The page fills the rest of the pane exactly: no margin, no frame of
    // our own.
    auto* pages = new QWidget(this);
    m_pStack = new QStackedLayout(pages);
    m_pStack->setContentsMargins(0, 0, 0, 0);
    column->addWidget(pages, 1);
    m_pNotice->setWordWrap(true);
    m_pNotice->setAlignment(Qt::AlignCenter);
    m_pNotice->setMargin(16);
    m_pStack->addWidget(m_pNotice);
    m_pStill->setObjectName(QStringLiteral("previewStill"));
    m_pStill->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The picture is of the pane's size: it must not hold the pane (and the
    // windows around it) at that size once taken.
    m_pStill->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    m_pStack->addWidget(m_pStill);
    m_pStack->addWidget(m_pBlank);

    // Whether the component is there is known at once; it is started later.
    if (IsWebEngineAvailable())
        m_pStack->setCurrentWidget(m_pBlank);
    else
        StartBrowser();

    connect(m_pPlayback, &CPreviewPlayback::changed, this, &CSvgViewHtml::ApplyPlayback);
    m_stillTimer.setSingleShot(true);
    m_stillTimer.setInterval(kFirstPictureMs);
    connect(&m_stillTimer, &QTimer::timeout, this, &CSvgViewHtml::TakeStillAndFreeze);
    if (m_pDoc) {
        connect(m_pDoc, &CDravikDoc::updateViews, this, &CSvgViewHtml::OnUpdate);
        connect(m_pDoc, &CDravikDoc::livePreviewWritten, this, &CSvgViewHtml::OnLiveWritten);
    }
    UpdateBar();
}

CSvgViewHtml::~CSvgViewHtml()
{
    TellShown(false);
    // The page goes before its view: the profile it belongs to outlives both.
    if (m_pBrowser)
        delete m_pBrowser->page();
}

void CSvgViewHtml::StartBrowser()
{
    if (m_bBrowserTried)
        return;
    m_bBrowserTried = true;
    if (!IsWebEngineAvailable()) {
        ShowNotice(CannotStartText());
        return;
    }
    CreateBrowser();
    // A pane already on the screen follows the drawing from now on.
    if (isVisible())
        TellShown(true);
    UpdateBar();
}

QWebEngineView* CSvgViewHtml::GetBrowser()
{
    StartBrowser();
    return m_pBrowser;
}

void CSvgViewHtml::CreateBar()
{
    m_pBar = new QWidget(this);
    m_pBar->setObjectName(QStringLiteral("previewBar"));
    auto* row = new QHBoxLayout(m_pBar);
    row->setContentsMargins(4, 2, 4, 2);
    m_pPlayButton = new QToolButton(m_pBar);
    m_pPlayButton->setObjectName(QStringLiteral("previewPlayPause"));
    m_pPlayButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_pPlayButton->setAutoRaise(true);
    connect(m_pPlayButton, &QToolButton::clicked, this,
            [this] { m_pPlayback->SetPlayWanted(!m_pPlayback->IsPlayWanted()); });
    m_pState = new QLabel(m_pBar);
    m_pState->setObjectName(QStringLiteral("previewState"));
    // A long line is cut at the pane's edge rather than widening the pane
    // (and with it the document window and the main window).
    m_pState->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_pState->setMinimumWidth(0);
    row->addWidget(m_pPlayButton);
    row->addWidget(m_pState, 1);
}

void CSvgViewHtml::UpdateBar()
{
    const bool play = m_pPlayback->IsPlayWanted();
    m_pPlayButton->setText(play ? tr("Pause") : tr("Play"));
    m_pPlayButton->setIcon(style()->standardIcon(play ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
    m_pPlayButton->setToolTip(play ? tr("Pause the animations") : tr("Play the animations"));
    m_pPlayButton->setEnabled(m_pBrowser != nullptr);
    QString state = CPreviewPlayback::Describe(m_pPlayback->GetReason());
    if (!m_pBrowser || !m_bHasPage || m_pPlayback->GetReason() == CPreviewPlayback::Reason::hidden)
        state.clear();
    else if (m_bStillIsOld && !state.isEmpty())
        state += tr(" (the drawing has changed since; Play shows it)");
    m_pState->setText(state);
}

QString CSvgViewHtml::GetStateText() const
{
    return m_pState->text();
}

const QLabel* CSvgViewHtml::GetStill() const
{
    return m_pStack->currentWidget() == m_pStill ? m_pStill : nullptr;
}

void CSvgViewHtml::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    TellShown(true);
}

void CSvgViewHtml::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    TellShown(false);
}

void CSvgViewHtml::TellShown(bool shown)
{
    // Only a pane with a browser has anything to show.
    if (m_pDocAlive && m_pBrowser)
        m_pDoc->LivePreview().SetShown(this, shown);
}

void CSvgViewHtml::ApplyPlayback()
{
    UpdateBar();
    if (!m_pBrowser || IsShowingNotice())
        return;
    QWebEnginePage* page = m_pBrowser->page();
    if (m_pPlayback->IsRunning()) {
        // The still of the old drawing stays until the new page is there.
        if (m_bLoading && m_pStack->currentWidget() == m_pStill)
            return;
        if (page->lifecycleState() == QWebEnginePage::LifecycleState::Frozen)
            page->setLifecycleState(QWebEnginePage::LifecycleState::Active);
        m_pStack->setCurrentWidget(m_pBrowser);
        m_pStill->clear();
        m_bStillIsOld = false;
        UpdateBar();
        return;
    }
    // Paused: a still of the moment in place of the page, which is hidden
    // and so draws nothing; frozen, it runs nothing either. The still is
    // taken a moment later: what pauses the page often resizes it too (a
    // document window going back from maximized), and the page draws
    // itself at its new size first.
    m_stillTimer.start();
}

void CSvgViewHtml::TakeStillAndFreeze()
{
    if (!m_pBrowser || m_pPlayback->IsRunning())
        return;
    ShowStill();
    QTimer::singleShot(0, this, &CSvgViewHtml::FreezeHiddenPage);
}

void CSvgViewHtml::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Paused, a still of the old size would stay in a pane of the new one:
    // the page draws itself at the new size, and a new still is taken.
    if (!m_pBrowser || m_pPlayback->IsRunning() || m_pStack->currentWidget() != m_pStill || m_bLoading || !isVisible())
        return;
    QWebEnginePage* page = m_pBrowser->page();
    if (page->lifecycleState() == QWebEnginePage::LifecycleState::Frozen)
        page->setLifecycleState(QWebEnginePage::LifecycleState::Active);
    if (page->lifecycleState() != QWebEnginePage::LifecycleState::Active)
        return;
    m_pStack->setCurrentWidget(m_pBrowser);
    m_stillTimer.start();
}

void CSvgViewHtml::ShowStill()
{
    if (m_pStack->currentWidget() == m_pBrowser && m_pBrowser->isVisible() && m_bHasPage && !m_bLoading) {
        m_pStill->setPixmap(m_pBrowser->grab());
        m_pStack->setCurrentWidget(m_pStill);
    }
}

void CSvgViewHtml::FreezeHiddenPage()
{
    if (!m_pBrowser || m_pPlayback->IsRunning())
        return;
    QWebEnginePage* page = m_pBrowser->page();
    // Only a page nobody sees may be frozen, and not while it loads (it
    // would never finish).
    if (!m_bLoading && !page->isVisible() && page->lifecycleState() == QWebEnginePage::LifecycleState::Active)
        page->setLifecycleState(QWebEnginePage::LifecycleState::Frozen);
}

void CSvgViewHtml::CreateBrowser()
{
    m_pBrowser = new QWebEngineView(this);
    m_pBrowser->setPage(new CPreviewPage(
        PreviewProfile(), m_pBrowser, [this] { return m_url; }, [this](const QUrl& url) { OnLinkClicked(url); }));
    m_pBrowser->setContextMenuPolicy(Qt::NoContextMenu);
    m_pStack->addWidget(m_pBrowser);
    m_pStack->setCurrentWidget(m_pBrowser);

    connect(m_pBrowser, &QWebEngineView::loadFinished, this, &CSvgViewHtml::OnLoadFinished);
    connect(m_pBrowser, &QWebEngineView::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int) {
                if (status == QWebEnginePage::NormalTerminationStatus)
                    return;
                ShowNotice(tr("The preview stopped: the web browser component that draws it "
                                          "ended unexpectedly.\n\nPreview again to retry."));
                emit previewLoaded(false);
            });
}

void CSvgViewHtml::OnUpdate(QObject*, int hint)
{
    if (hint != CDravikDoc::hintPreviewWritten || !m_pDoc)
        return;
    // Preview is asked for to be seen: the animations run again.
    m_pPlayback->SetPlayWanted(true);
    Load();
}

void CSvgViewHtml::OnLiveWritten()
{
    if (!m_pPlayback->IsRunning() && m_bHasPage)
        m_bStillIsOld = true;
    // In a turn of the event loop of its own, apart from the write's end
    // (a timer: posted events that post others run in the same turn).
    QTimer::singleShot(0, this, &CSvgViewHtml::Load);
}

void CSvgViewHtml::Load()
{
    m_url = QUrl(QStringLiteral("file://") + m_pDoc->GetPreviewPath());
    StartBrowser();
    if (!m_pBrowser) {
        emit previewLoaded(false);
        return;
    }
    QWebEnginePage* page = m_pBrowser->page();
    bool discarded = false;
    if (IsShowingNotice()) {
        m_pStack->setCurrentWidget(m_pBrowser);
    } else if (m_bHasPage) {
        // The page of the drawing as it was gives way to the new one: a
        // still of it stands in while that loads, and the old page is
        // discarded, which frees all its memory (the browser keeps that of
        // a page loaded over for a while, and a few loads of a large
        // drawing in a row would exhaust it).
        ShowStill();
        if (!page->isVisible()) {
            page->setLifecycleState(QWebEnginePage::LifecycleState::Discarded);
            discarded = true;
        }
    } else if (m_pPlayback->IsRunning()) {
        m_pStack->setCurrentWidget(m_pBrowser);
    }
    // A frozen page loads nothing; a discarded one comes back by loading.
    if (page->lifecycleState() == QWebEnginePage::LifecycleState::Frozen)
        page->setLifecycleState(QWebEnginePage::LifecycleState::Active);
    m_bLoading = true;
    UpdateBar();
    // After a discard, in a turn of the event loop of its own: each takes
    // a few milliseconds.
    if (discarded)
        QTimer::singleShot(0, this, &CSvgViewHtml::StartLoad);
    else
        StartLoad();
}

void CSvgViewHtml::StartLoad()
{
    // A load of the same address navigates again, so an unchanged address
    // still shows the rewritten file.
    m_pBrowser->load(m_url);
}

void CSvgViewHtml::OnLoadFinished(bool ok)
{
    m_bLoading = false;
    m_bHasPage = m_bHasPage || ok;
    // The page is shown once its first picture is drawn; paused, the still
    // is taken of that.
    QTimer::singleShot(kFirstPictureMs, this, &CSvgViewHtml::ApplyPlayback);
    emit previewLoaded(ok);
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
            && m_pDoc->Prompts().AskYesNo(this, tr("Open %1 in your browser?").arg(Shortened(address))))
            QDesktopServices::openUrl(target);
        return;
    }
    const QString refusal = tr("The preview does not follow this link: %1 (only http, https and "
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
