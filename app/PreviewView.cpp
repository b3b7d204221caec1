#include "app/PreviewView.h"

#include "app/DravikDoc.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLibraryInfo>
#include <QStackedLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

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

} // namespace

CSvgViewHtml::CSvgViewHtml(CDravikDoc* doc, QWidget* parent)
    : QWidget(parent), m_pDoc(doc), m_pStack(new QStackedLayout(this)), m_pNotice(new QLabel(this))
{
    setObjectName(QStringLiteral("previewPane"));
    // The page fills the pane exactly: no margin, no frame of our own.
    m_pStack->setContentsMargins(0, 0, 0, 0);
    m_pNotice->setWordWrap(true);
    m_pNotice->setAlignment(Qt::AlignCenter);
    m_pNotice->setMargin(16);
    m_pStack->addWidget(m_pNotice);

    if (IsWebEngineAvailable())
        CreateBrowser();
    else
        ShowNotice(kCannotStart);

    if (m_pDoc)
        connect(m_pDoc, &CDravikDoc::updateViews, this, &CSvgViewHtml::OnUpdate);
}

CSvgViewHtml::~CSvgViewHtml()
{
    // The page goes before its view: the profile it belongs to outlives both.
    if (m_pBrowser)
        delete m_pBrowser->page();
}

void CSvgViewHtml::CreateBrowser()
{
    m_pBrowser = new QWebEngineView(this);
    m_pBrowser->setPage(new QWebEnginePage(PreviewProfile(), m_pBrowser));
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
    if (!m_pBrowser) {
        emit previewLoaded(false);
        return;
    }
    m_pStack->setCurrentWidget(m_pBrowser);
    // A load of the same address navigates again, so an unchanged address
    // still shows the rewritten file.
    m_pBrowser->load(m_url);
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
