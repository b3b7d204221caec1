#pragma once
// A drawing as a one-page vector PDF: shapes as paths, texts as text in the
// embedded fonts, the page the drawing's size at 96 units an inch.

class CAtomicOutputFile;
class CSvgDocument;

// Writes the PDF file of drawing over (x, y, x + width, y + height), x and
// y the options' origin, to output as it is made. Throws std::runtime_error when the PDF cannot be made, and the
// output's CFileException when it cannot be written.
struct PictureOptions;

void RenderPdf(CSvgDocument& drawing, const PictureOptions& options, int width, int height, CAtomicOutputFile& output);
