/*
 * Both print routes end in PrintDrawing, which opens a painter on the printer, scales it and lets
 * PaintPrintedDrawing draw, so the preview and the printed page come from the same code.
 */
#include "app/PrintDrawing.h"

#include "model/SvgDocument.h"
#include "platform/qt/QtDC.h"
#include "platform/qt/QtDCConvert.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

void PaintPrintedDrawing(CSvgDocument& drawing, QPainter& painter)
{
    // The extent is recomputed before it is read, so the background fits the current elements.
    drawing.ComputeExtent();
    const CSize extent = drawing.GetExtent();
    if (extent.cx > 0 && extent.cy > 0)
        painter.fillRect(QRectF(0, 0, extent.cx, extent.cy), ToQColor(drawing.GetBackgroundColor()));
    CQtDC dc(painter);
    drawing.Draw(&dc);
}

void PrintDrawing(CSvgDocument& drawing, QPrinter& printer)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    // One logical unit is one pixel of a 96 dpi screen.
    const double scale = printer.resolution() / 96.0;
    // At 600 dpi the scale is 6.25, so 96 units cover 600 dots, one inch.
    painter.scale(scale, scale);
    PaintPrintedDrawing(drawing, painter);
    painter.end();
}

void RunPrintDialog(CSvgDocument& drawing, QPrinter& printer, QWidget* parent)
{
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() == QDialog::Accepted)
        PrintDrawing(drawing, printer);
}

void RunPrintPreview(CSvgDocument& drawing, QPrinter& printer, QWidget* parent)
{
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("printPreview"));
    // The dialog asks for a repaint whenever its page settings change, so this can run repeatedly.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&drawing](QPrinter* target) { PrintDrawing(drawing, *target); });
    dialog.exec();
}
