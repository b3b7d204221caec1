#pragma once
// The stencils that come with the program, made from the drawing model:
// flow-chart symbols, network pieces and UML-like boxes. MakeStencils writes
// them as the res/stencils/*.dks files, and the tests compare those files
// with what this code makes, so the two cannot drift apart.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CSvgElement;

struct CShippedStencil {
    std::string fileName; // name and extension, no folder
    std::vector<std::unique_ptr<CSvgElement>> elements;
};

std::vector<CShippedStencil> MakeShippedStencils();

// The stencil file of the elements: their list record and nothing else.
std::vector<std::uint8_t> StencilFileBytes(const std::vector<std::unique_ptr<CSvgElement>>& elements);
