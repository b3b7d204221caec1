#pragma once
// The preview file of one document, kept up to date while a preview pane
// shows it: about 300 ms after the last change of the drawing its SVG is
// written again, and the panes load it. The text is built on the GUI
// thread in slices of a few milliseconds (app/SvgSliceWriter.h), so that
// the canvas keeps answering even for a drawing of 100,000 elements; the
// copy of it goes to a worker thread, which rewrites the hyperlinks for the
// preview (app/PreviewLinks.h), leaves the file alone when the text is what
// it holds already, and writes it atomically. A change during the build
// starts the wait again.
//
// The Preview command writes at once (WriteNow), through the same file.

#include <QByteArray>
#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CSvgDocument;
class CSvgSliceWriter;

class CLivePreview : public QObject {
    Q_OBJECT
public:
    // The wait after the last change.
    static constexpr std::chrono::milliseconds kDelay { 300 };
    // The most one step of the build takes of the GUI thread.
    static constexpr std::chrono::microseconds kSliceBudget { 3000 };

    struct Hooks {
        // The drawing as it is now (opening a file replaces it).
        std::function<CSvgDocument*()> drawing;
        // The preview file, made (private to the user) when there is none;
        // empty when it cannot be.
        std::function<QString()> reservePath;
        // On the GUI thread, after the file was written with a new text: the
        // hyperlinks as typed, in the order of the text's "?link=N", and
        // whether it was a live update (or the Preview command).
        std::function<void(std::vector<std::string> links, bool live)> written;
    };

    explicit CLivePreview(Hooks hooks, QObject* parent = nullptr);
    // Waits for a write in progress, so that no file appears after the
    // document removed its own.
    ~CLivePreview() override;

    // The drawing changed: the preview follows kDelay after the last change
    // while a pane shows it.
    void DrawingChanged();
    // Whether a pane shows the preview; with none shown the preview waits,
    // and follows once one is shown again.
    void SetShown(const QObject* pane, bool shown);
    bool IsShown() const { return !m_shownPanes.isEmpty(); }

    // The Preview command: writes the file now (after a write in progress),
    // and tells through written. False when the file cannot be written.
    bool WriteNow();

    // A change is not in the preview file yet.
    bool IsBehind() const { return m_bBehind; }
    // A build or a write is under way.
    bool IsBusy() const;
    // The text is being built (a change now drops it).
    bool IsBuilding() const { return m_pWriter != nullptr; }

    // The longest step the GUI thread took for the builds so far, and how
    // many builds there were (the benchmark and the tests read them).
    std::chrono::nanoseconds LongestStep() const { return m_longestStep; }
    int BuildCount() const { return m_nBuilds; }

signals:
    // A live update wrote the file, or found it up to date.
    void settled();

private:
    struct WriteResult {
        bool ok { false };
        bool changed { false };
        QByteArray hash;
        std::vector<std::string> links;
    };
    static WriteResult Write(const std::string& path, std::string svg, const QByteArray& lastHash);

    void StartBuild();
    void BuildStep();
    void StartWrite(std::string svg);
    void OnWriteFinished();
    void WaitForWrite();

    Hooks m_hooks;
    QTimer m_delay;
    std::unique_ptr<CSvgSliceWriter> m_pWriter;
    QFutureWatcher<WriteResult> m_write;
    // A text built while the previous one was still being written.
    std::optional<std::string> m_pending;
    QByteArray m_lastHash;
    QSet<const QObject*> m_shownPanes;
    bool m_bBehind { false };
    std::chrono::nanoseconds m_longestStep { 0 };
    int m_nBuilds { 0 };
};
