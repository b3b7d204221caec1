#pragma once
// Print and Print Preview: the drawing on a page as the PDF and PNG exports
// paint it, its top-left corner at the page's, 96 units an inch. Only the
// drawing's extent takes the background colour; the rest of the page stays
// paper. The grid and the selection's handles are the screen's and are not
// printed.

class CSvgDocument;
class QPainter;
class QPrinter;
class QWidget;

// The picture: the background over the drawing's extent, then every element,
// in the painter's logical units (one unit one pixel of a 96 dpi screen).
void PaintPrintedDrawing(CSvgDocument& drawing, QPainter& painter);

// One page of the drawing on printer.
void PrintDrawing(CSvgDocument& drawing, QPrinter& printer);

// File > Print: the print dialog, then the page.
void RunPrintDialog(CSvgDocument& drawing, QPrinter& printer, QWidget* parent);

// File > Print Preview: the page as it will print, in the preview dialog.
void RunPrintPreview(CSvgDocument& drawing, QPrinter& printer, QWidget* parent);
