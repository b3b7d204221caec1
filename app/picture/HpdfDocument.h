#pragma once
// A libharu document of one page, owned; the page's content is written as
// PDF operators through a buffer (HpdfContent.h).
//
// libharu reports failures through a callback from its C code. Nothing may
// be thrown through that code, so the callback records the first failure
// and Check raises it as std::runtime_error once the call has returned.

#include <hpdf.h>

#include <string>

class CAtomicOutputFile;

class CHpdfDocument {
public:
    // Throws std::runtime_error when libharu cannot start a document.
    CHpdfDocument();
    ~CHpdfDocument();
    CHpdfDocument(const CHpdfDocument&) = delete;
    CHpdfDocument& operator=(const CHpdfDocument&) = delete;

    HPDF_Doc Handle() const { return m_doc; }

    // Adds the document's page, widthPt × heightPt points.
    HPDF_Page AddPage(double widthPt, double heightPt);
    // The stream the page's operators go into.
    HPDF_Stream ContentStream() const;

    // Throws std::runtime_error with message (and libharu's code) when
    // libharu reported a failure since the last check.
    void Check(const std::string& message);
    // Whether libharu reported a failure since the last check; forgets it.
    bool TakeFailure();

    // As Check, whether libharu reported a failure or not.
    [[noreturn]] void Fail(const std::string& message);

    // Writes the finished document to output as libharu makes it; message
    // for a failure of libharu's. The output's own failure (a full disk) is
    // raised as it was thrown.
    void SaveTo(CAtomicOutputFile& output, const std::string& message);

private:
    static void OnError(HPDF_STATUS error, HPDF_STATUS detail, void* self);

    HPDF_Doc m_doc { nullptr };
    HPDF_Page m_page { nullptr };
    HPDF_STATUS m_error { HPDF_OK };
    HPDF_STATUS m_detail { 0 };
};
