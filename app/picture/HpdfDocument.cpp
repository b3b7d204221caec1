#include "app/picture/HpdfDocument.h"

#include "platform/AtomicFile.h"

#include <hpdf_pages.h>

#include <array>
#include <cstdio>
#include <stdexcept>
#include <vector>

CHpdfDocument::CHpdfDocument() : m_doc(HPDF_New(&CHpdfDocument::OnError, this))
{
    if (!m_doc)
        throw std::runtime_error("the PDF could not be started (out of memory)");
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
    Check("the PDF's page could not be made");
    // The box is set as a value of its own: HPDF_Page_SetWidth refuses pages
    // beyond 200 inches, which a wide drawing reaches.
    const HPDF_Box box { 0, 0, static_cast<HPDF_REAL>(widthPt), static_cast<HPDF_REAL>(heightPt) };
    HPDF_Dict_Add(m_page, "MediaBox", HPDF_Box_Array_New(m_page->mmgr, box));
    Check("the PDF's page could not be sized");
    return m_page;
}

HPDF_Stream CHpdfDocument::ContentStream() const
{
    return static_cast<HPDF_PageAttr>(m_page->attr)->stream;
}

void CHpdfDocument::SaveTo(CAtomicOutputFile& output, const std::string& message)
{
    HPDF_SaveToStream(m_doc);
    Check(message);
    // The file's bytes are held by libharu once; they leave it a block at a
    // time, so that no second copy is made.
    std::vector<HPDF_BYTE> block(kFileWriteBufferSize);
    for (;;) {
        auto size = static_cast<HPDF_UINT32>(block.size());
        const HPDF_STATUS status = HPDF_ReadFromStream(m_doc, block.data(), &size);
        if (size > 0)
            output.Write(block.data(), size);
        if (status == HPDF_STREAM_EOF) {
            TakeFailure(); // the end is reported as a failure too
            break;
        }
        Check(message);
        if (size == 0)
            break;
    }
}
