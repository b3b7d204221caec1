/*
 * Keeps a preview file in step with a drawing. A change restarts a single-shot timer, whose end
 * starts a build that runs in short steps through the event loop; the finished text goes to a
 * worker thread, and the watcher's finished signal brings the result back. At most one write runs
 * at a time, with the newest finished text held in m_pending meanwhile. All members are used on
 * the GUI thread only, as the worker gets copies.
 */
#include "app/LivePreview.h"

#include "app/FileNames.h"
#include "app/PreviewLinks.h"
#include "app/SvgSliceWriter.h"
#include "model/SvgDocument.h"
#include "platform/Stream.h"
#include "platform/Exceptions.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QtConcurrent/QtConcurrentRun>

CLivePreview::CLivePreview(Hooks hooks, QObject* parent) : QObject(parent), m_hooks(std::move(hooks))
{
    m_delay.setSingleShot(true);
    m_delay.setInterval(kDelay);
    connect(&m_delay, &QTimer::timeout, this, &CLivePreview::StartBuild);
    connect(&m_write, &QFutureWatcherBase::finished, this, &CLivePreview::OnWriteFinished);
}

CLivePreview::~CLivePreview()
{
    WaitForWrite();
}

void CLivePreview::WaitForWrite()
{
    if (m_write.isRunning())
        m_write.waitForFinished();
}

bool CLivePreview::IsBusy() const
{
    return m_pWriter || m_write.isRunning() || m_pending;
}

void CLivePreview::DrawingChanged()
{
    m_bBehind = true;
    // A text half built is of the drawing as it was.
    m_pWriter.reset();
    // Starting a running timer begins its wait anew, so a burst of changes leads to one build
    // after the last of them.
    if (IsShown())
        m_delay.start();
}

void CLivePreview::SetShown(const QObject* pane, bool shown)
{
    const bool wasShown = IsShown();
    if (shown)
        m_shownPanes.insert(pane);
    else
        m_shownPanes.remove(pane);
    // m_bBehind outlives the time without panes: a change made while none is shown, or a wait
    // stopped below, is picked up when the first pane comes back.
    if (!wasShown && IsShown() && m_bBehind && !m_pWriter)
        m_delay.start();
    else if (!IsShown())
        m_delay.stop();
}

void CLivePreview::StartBuild()
{
    CSvgDocument* drawing = m_hooks.drawing ? m_hooks.drawing() : nullptr;
    if (!drawing || !IsShown())
        return;
    m_pWriter = std::make_unique<CSvgSliceWriter>(*drawing);
    m_bBehind = false;
    ++m_nBuilds;
    BuildStep();
}

void CLivePreview::BuildStep()
{
    // A queued step can arrive after DrawingChanged or WriteNow has dropped the writer; it then
    // has nothing to do.
    if (!m_pWriter)
        return;
    // The document took another drawing (a file opened): start again.
    if (!m_hooks.drawing || m_hooks.drawing() != &m_pWriter->Drawing()) {
        m_pWriter.reset();
        DrawingChanged();
        return;
    }
    QElapsedTimer clock;
    clock.start();
    const bool done = m_pWriter->Step(kSliceBudget);
    m_longestStep = std::max(m_longestStep, std::chrono::nanoseconds(clock.nsecsElapsed()));
    if (!done) {
        // The rest in the next turn of the event loop, after whatever input,
        // timers and painting are waiting: one step per turn.
        QMetaObject::invokeMethod(this, &CLivePreview::BuildStep, Qt::QueuedConnection);
        return;
    }
    std::string svg = m_pWriter->Take();
    m_pWriter.reset();
    if (m_write.isRunning())
        m_pending = std::move(svg);
    else
        StartWrite(std::move(svg));
}

void CLivePreview::StartWrite(std::string svg)
{
    const QString path = m_hooks.reservePath ? m_hooks.reservePath() : QString();
    if (path.isEmpty()) {
        emit settled();
        return;
    }
    // run stores its own copies of the arguments and Write is static, so the worker never reads
    // m_lastHash while the GUI thread may set it.
    m_write.setFuture(QtConcurrent::run(&CLivePreview::Write, FileNameToBytes(path), std::move(svg), m_lastHash));
}

CLivePreview::WriteResult CLivePreview::Write(const std::string& path, std::string svg, const QByteArray& lastHash)
{
    WriteResult result;
    CPreviewSvg preview = MakePreviewSvg(svg);
    svg = std::string(); // the copy is not needed any more
    // The hash is of the rewritten text, the one that goes into the file. An equal hash gives ok
    // without changed, so the panes are not told to load again.
    result.hash = QCryptographicHash::hash(QByteArrayView(preview.svg.data(), qsizetype(preview.svg.size())),
                                           QCryptographicHash::Sha1);
    result.links = std::move(preview.links);
    if (result.hash == lastHash) {
        result.ok = true;
        return result;
    }
    try {
        WriteFileAtomically(path, preview.svg);
    } catch (const CException&) {
        return result;
    }
    result.ok = result.changed = true;
    return result;
}

void CLivePreview::OnWriteFinished()
{
    WriteResult result = m_write.result();
    // A failed write leaves the old hash, so the next text is still compared with the last one
    // that was written.
    if (result.ok)
        m_lastHash = result.hash;
    if (result.changed && m_hooks.written)
        m_hooks.written(std::move(result.links), true);
    if (m_pending) {
        std::string next = std::move(*m_pending);
        m_pending.reset();
        StartWrite(std::move(next));
        return;
    }
    // While a new build is running its own write will end in settled, so the signal waits for
    // that.
    if (!m_pWriter)
        emit settled();
}

bool CLivePreview::WriteNow()
{
    // The write below runs on this thread, so the worker has to be done with the same file first.
    WaitForWrite();
    // A text of the drawing as it was is not written after this one.
    m_pending.reset();
    m_pWriter.reset();
    m_delay.stop();
    CSvgDocument* drawing = m_hooks.drawing ? m_hooks.drawing() : nullptr;
    const QString path = m_hooks.reservePath ? m_hooks.reservePath() : QString();
    if (!drawing || path.isEmpty())
        return false;
    // The empty hash equals no SHA-1 result, which is 20 bytes long, so the file is written even
    // when the text has not changed.
    WriteResult result = Write(FileNameToBytes(path), drawing->GetSvg(), QByteArray());
    if (!result.ok)
        return false;
    m_lastHash = result.hash;
    m_bBehind = false;
    if (m_hooks.written)
        m_hooks.written(std::move(result.links), false);
    return true;
}
