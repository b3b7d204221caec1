// libFuzzer entry: the input is loaded as a drawing and as a stencil, the
// two ways files reach the loader. Damaged input must end in one of the
// platform's exceptions; anything else (a crash, a sanitizer report, another
// exception, a hang, runaway memory) is a finding. What loads is written back
// and turned into SVG text, and what is written back must load again to the
// same bytes: a saved drawing the program cannot reopen is a finding too.
#include "editing/EditingClasses.h"
#include "model/SvgDocument.h"
#include "model/SvgElement.h"
#include "model/SvgList.h"
#include "platform/Archive.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

[[noreturn]] void Finding(const char* what)
{
    std::fprintf(stderr, "LoadFuzzer: %s\n", what);
    std::abort();
}

void FuzzDrawing(const std::uint8_t* data, std::size_t size)
{
    CSvgDocument drawing;
    try {
        CMemFile file(data, size);
        CArchive ar(file, CArchive::load);
        drawing.Load(ar);
    } catch (const CException&) {
        return;
    }
    // Written before the SVG text, which may change stored fields.
    const std::vector<std::uint8_t> written = drawing.ToBytes();
    drawing.GetSvg();

    CSvgDocument reloaded;
    try {
        CMemFile file(written);
        CArchive ar(file, CArchive::load);
        reloaded.Load(ar);
    } catch (const CException&) {
        Finding("a drawing written back does not load");
    }
    if (reloaded.ToBytes() != written)
        Finding("a drawing written back loads to other bytes");
}

void FuzzStencil(const std::uint8_t* data, std::size_t size)
{
    CSvgList list;
    try {
        CMemFile file(data, size);
        CArchive ar(file, CArchive::load);
        list.Load(ar);
    } catch (const CException&) {
        return;
    }
    const std::vector<std::uint8_t> written = list.ToBytes();
    for (const auto& element : list.Items())
        element->GetSvg(1);

    CSvgList reloaded;
    try {
        CMemFile file(written);
        CArchive ar(file, CArchive::load);
        reloaded.Load(ar);
    } catch (const CException&) {
        Finding("a stencil written back does not load");
    }
    if (reloaded.ToBytes() != written)
        Finding("a stencil written back loads to other bytes");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    RegisterEditingClasses();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzDrawing(data, size);
    FuzzStencil(data, size);
    return 0;
}
