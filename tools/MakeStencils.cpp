// dravik_make_stencils FOLDER: writes the stencils that come with the
// program into FOLDER (the source tree's res/stencils).
#include "tools/StencilSet.h"

#include "editing/EditingClasses.h"
#include "model/SvgElement.h"
#include "platform/Exceptions.h"
#include "platform/Stream.h"

#include <iostream>

// Makes all the stencils in memory before writing the first, so a CException during a write leaves
// the earlier files in place and ends the run with 1; wrong usage gives 2.
int main(int argc, char** argv)
{
    RegisterEditingClasses();
    if (argc != 2) {
        std::cerr << "usage: dravik_make_stencils FOLDER\n";
        return 2;
    }
    // The slash is added even if FOLDER ends in one: "out/" gives "out//uml.dks", which POSIX
    // resolves to the same file.
    const std::string folder = std::string(argv[1]) + "/";
    try {
        for (const CShippedStencil& stencil : MakeShippedStencils()) {
            WriteFileAtomically(folder + stencil.fileName, StencilFileBytes(stencil.elements));
            std::cout << folder << stencil.fileName << ": " << stencil.elements.size() << " elements\n";
        }
    } catch (const CException& e) {
        std::cerr << "dravik_make_stencils: " << e.GetErrorMessage() << "\n";
        return 1;
    }
    return 0;
}
