#include "model/SvgBlockWriter.h"

#include "model/SvgElement.h"
#include "platform/TextAppender.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace {

using Elements = std::span<const std::unique_ptr<CSvgElement>>;

// A block is handed on once it holds this much: large enough that a write
// per block costs little, small enough to stay in the caches.
constexpr std::size_t kBlockBytes = std::size_t { 256 } << 10;
// The elements one thread writes at a time when several share the work,
// about a block's worth of text.
constexpr std::size_t kRunElements = 1024;
// Runs written ahead of the one the sink takes next, per thread: enough to
// keep every thread busy while a slower run (long texts) holds up the
// order.
constexpr std::size_t kRunsAheadPerThread = 3;

// Appends the SVG of elements [begin, end).
void AppendRun(Elements elements, std::size_t begin, std::size_t end, TextAppender& text)
{
    for (std::size_t i = begin; i < end; ++i) {
        // A large drawing does not fit the caches; memory is asked for in
        // two steps: the element eight ahead (an element's SVG takes long
        // enough for that to arrive), then the shape of the element four
        // ahead, whose pointer has arrived by now. A shape's pen and brush
        // are inside it.
        if (i + 8 < end) {
            const char* element = reinterpret_cast<const char*>(elements[i + 8].get());
            __builtin_prefetch(element);
            __builtin_prefetch(element + 64);
        }
        if (i + 4 < end) {
            if (const char* shape = reinterpret_cast<const char*>(elements[i + 4]->GetShape())) {
                // A rectangle's shape object spans up to five lines; its
                // radii, which every rectangle's SVG reads, are in the last.
                for (int offset = 0; offset <= 256; offset += 64)
                    __builtin_prefetch(shape + offset);
            }
        }
        elements[i]->AppendSvg(text, 1);
    }
}

void WriteOnThisThread(Elements elements, const SvgBlockSink& sink)
{
    std::string block;
    block.reserve(kBlockBytes + TextAppender::kRunRoom * 8);
    TextAppender text(block);
    for (std::size_t begin = 0; begin < elements.size();) {
        // A handful of elements at a time, so that the block is looked at
        // rarely; one element's text is a few hundred bytes.
        const std::size_t end = std::min(elements.size(), begin + 64);
        AppendRun(elements, begin, end, text);
        begin = end;
        text.Flush();
        if (block.size() >= kBlockBytes) {
            sink(block);
            block.clear();
        }
    }
    text.Flush();
    if (!block.empty())
        sink(block);
}

// Runs of elements written by worker threads into a ring of slots, taken
// by the calling thread in order.
class OrderedRuns {
public:
    OrderedRuns(Elements elements, std::size_t slots)
        : m_elements(elements), m_runs((elements.size() + kRunElements - 1) / kRunElements), m_slots(slots)
    {
    }
    OrderedRuns(const OrderedRuns&) = delete;
    OrderedRuns& operator=(const OrderedRuns&) = delete;

    // Stops and joins the workers, whatever happened.
    ~OrderedRuns()
    {
        Stop();
        for (std::thread& worker : m_workers)
            worker.join();
    }

    // Starts up to count workers; false when none could be started.
    bool Start(unsigned count)
    {
        for (unsigned i = 0; i < count; ++i) {
            try {
                m_workers.emplace_back([this] { Work(); });
            } catch (const std::system_error&) {
                break; // fewer threads do the same work
            }
        }
        return !m_workers.empty();
    }

    // Hands every run to sink in order; rethrows what stopped the writing.
    void Drain(const SvgBlockSink& sink)
    {
        for (std::size_t run = 0; run < m_runs; ++run) {
            Slot& slot = m_slots[run % m_slots.size()];
            {
                std::unique_lock lock(m_mutex);
                m_ready.wait(lock, [&] { return m_stop || slot.run == run; });
                if (m_stop)
                    break;
            }
            try {
                sink(slot.text);
            } catch (...) {
                Fail(std::current_exception());
                break;
            }
            {
                const std::lock_guard lock(m_mutex);
                m_written = run + 1;
            }
            // Only the worker of the run that takes this slot next waits
            // for it; waking every worker for each run costs more than the
            // runs' text.
            slot.freed.notify_all();
        }
        Stop();
        for (std::thread& worker : m_workers)
            worker.join();
        m_workers.clear();
        if (m_error)
            std::rethrow_exception(m_error);
    }

private:
    struct Slot {
        std::string text;
        // The run whose text the slot holds, once it is complete.
        std::size_t run { static_cast<std::size_t>(-1) };
        // The run the slot held last was taken (its next run's worker waits).
        std::condition_variable freed;
    };

    void Work()
    {
        for (;;) {
            std::size_t run = 0;
            Slot* slot = nullptr;
            {
                std::unique_lock lock(m_mutex);
                if (m_stop || m_nextRun >= m_runs)
                    return;
                run = m_nextRun++;
                slot = &m_slots[run % m_slots.size()];
                // The slot is free once the run it held last was taken.
                slot->freed.wait(lock, [&] { return m_stop || run < m_written + m_slots.size(); });
                if (m_stop)
                    return;
            }
            try {
                slot->text.clear();
                TextAppender text(slot->text);
                const std::size_t begin = run * kRunElements;
                AppendRun(m_elements, begin, std::min(m_elements.size(), begin + kRunElements), text);
            } catch (...) {
                Fail(std::current_exception());
                return;
            }
            {
                const std::lock_guard lock(m_mutex);
                slot->run = run;
            }
            m_ready.notify_one();
        }
    }

    void Fail(std::exception_ptr error)
    {
        {
            const std::lock_guard lock(m_mutex);
            if (!m_error)
                m_error = error;
            m_stop = true;
        }
        WakeAll();
    }

    void Stop()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        WakeAll();
    }

    void WakeAll()
    {
        m_ready.notify_all();
        for (Slot& slot : m_slots)
            slot.freed.notify_all();
    }

    Elements m_elements;
    std::size_t m_runs;
    std::vector<Slot> m_slots;
    std::vector<std::thread> m_workers;
    std::mutex m_mutex;
    std::condition_variable m_ready; // a run was completed (the sink's side waits)
    std::size_t m_nextRun { 0 };
    std::size_t m_written { 0 };
    bool m_stop { false };
    std::exception_ptr m_error;
};

} // namespace

void WriteElementsSvg(Elements elements, const SvgBlockSink& sink, const SvgBlockOptions& options)
{
    // Too few elements to share: the threads would cost more than they save.
    if (options.threads <= 1 || elements.size() < 4 * kRunElements) {
        WriteOnThisThread(elements, sink);
        return;
    }
    OrderedRuns runs(elements, std::size_t { options.threads } * kRunsAheadPerThread);
    if (!runs.Start(options.threads)) {
        WriteOnThisThread(elements, sink);
        return;
    }
    runs.Drain(sink);
}
