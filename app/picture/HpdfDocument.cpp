#include "app/picture/HpdfDocument.h"

#include "platform/AtomicFile.h"
#include "platform/Translation.h"

#include <hpdf_doc.h>
#include <hpdf_pages.h>
#include <hpdf_streams.h>

#include <array>
#include <cstdio>
#include <exception>
#include <stdexcept>

CHpdfDocument::CHpdfDocument() : m_doc(HPDF_New(&CHpdfDocument::OnError, this))
{
    if (!m_doc)
        throw std::runtime_error(
            Translate("CommandLine", QT_TRANSLATE_NOOP("CommandLine", "the PDF could not be started (out of memory)")));
}

CHpdfDocument::~CHpdfDocument()
{
    HPDF_Free(m_doc);
}

void CHpdfDocument::OnError(HPDF_STATUS error, HPDF_STATUS detail, void* self)
{
    auto* document = static_cast<CHpdfDocument*>(self);
    if (document->m_error == HPDF_OK) {
        document->m_error = error;
        document->m_detail = detail;
    }
}

bool CHpdfDocument::TakeFailure()
{
    const bool failed = m_error != HPDF_OK;
    m_error = HPDF_OK;
    m_detail = 0;
    HPDF_ResetError(m_doc);
    return failed;
}

void CHpdfDocument::Check(const std::string& message)
{
    if (m_error != HPDF_OK)
        Fail(message);
}

void CHpdfDocument::Fail(const std::string& message)
{
    // libharu's codes are listed in hpdf_error.h; the number is what a
    // report of the failure needs.
    std::array<char, 64> code {};
    std::snprintf(code.data(), code.size(), " (libharu error 0x%04X, %u)", static_cast<unsigned>(m_error),
                  static_cast<unsigned>(m_detail));
    TakeFailure();
    throw std::runtime_error(message + code.data());
}

HPDF_Page CHpdfDocument::AddPage(double widthPt, double heightPt)
{
    m_page = HPDF_AddPage(m_doc);
    Check(Translate("CommandLine", QT_TRANSLATE_NOOP("CommandLine", "the PDF's page could not be made")));
    // The box is set as a value of its own: HPDF_Page_SetWidth refuses pages
    // beyond 200 inches, which a wide drawing reaches.
    const HPDF_Box box { 0, 0, static_cast<HPDF_REAL>(widthPt), static_cast<HPDF_REAL>(heightPt) };
    HPDF_Dict_Add(m_page, "MediaBox", HPDF_Box_Array_New(m_page->mmgr, box));
    Check(Translate("CommandLine", QT_TRANSLATE_NOOP("CommandLine", "the PDF's page could not be sized")));
    return m_page;
}

HPDF_Stream CHpdfDocument::ContentStream() const
{
    return static_cast<HPDF_PageAttr>(m_page->attr)->stream;
}

namespace {

// Where libharu's writing of the file goes: straight into the output file.
// A failure to write is kept and raised once libharu has returned (nothing
// may be thrown through its code).
struct Sink {
    CAtomicOutputFile& output;
    std::exception_ptr failure;
};

HPDF_STATUS WriteToOutput(HPDF_Stream stream, const HPDF_BYTE* bytes, HPDF_UINT size)
{
    auto* sink = static_cast<Sink*>(stream->attr);
    if (sink->failure)
        return HPDF_FILE_IO_ERROR;
    try {
        sink->output.Write(bytes, size);
        return HPDF_OK;
    } catch (...) {
        sink->failure = std::current_exception();
        return HPDF_FILE_IO_ERROR;
    }
}

} // namespace

void CHpdfDocument::SaveTo(CAtomicOutputFile& output, const std::string& message)
{
    // The document is saved into the stream it keeps for that, which
    // HPDF_SaveToStream makes a memory stream only when there is none: given
    // a writer into the output file, the file's bytes are never held whole
    // (a large drawing's page is hundreds of megabytes).
    Sink sink { output, nullptr };
    HPDF_Stream writer = HPDF_CallbackWriter_New(m_doc->mmgr, &WriteToOutput, &sink);
    if (!writer)
        Fail(message);
    if (m_doc->stream)
        HPDF_Stream_Free(m_doc->stream);
    m_doc->stream = writer;
    const HPDF_STATUS status = HPDF_SaveToStream(m_doc);
    // The writer must not outlive the sink it writes to.
    HPDF_Stream_Free(m_doc->stream);
    m_doc->stream = nullptr;
    if (sink.failure) {
        TakeFailure();
        std::rethrow_exception(sink.failure);
    }
    if (status != HPDF_OK)
        Fail(message);
    Check(message);
}
