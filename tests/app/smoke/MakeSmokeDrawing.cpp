// Writes the drawing the editor's smoke run opens: one element of every
// kind, each with colours of its own, so that a picture of its preview
// cannot be mistaken for an empty page.
#include "editing/EditingClasses.h"
#include "model/SvgDocument.h"
#include "platform/Exceptions.h"
#include "platform/qt/QtDC.h"
#include "support/EveryKindDrawing.h"

#include <QGuiApplication>

#include <cstdlib>
#include <iostream>

int main(int argc, char** argv)
{
    RegisterEditingClasses();
    if (argc != 2) {
        std::cerr << "usage: make_smoke_drawing OUT.dkd\n";
        return 2;
    }
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    int appArgc = 1;
    QGuiApplication app(appArgc, argv);
    InstallQtMeasuringDC();
    try {
        CSvgDocument drawing;
        FillEveryKindDrawing(drawing);
        drawing.SaveFile(argv[1]);
    } catch (const CException& e) {
        std::cerr << e.GetErrorMessage() << "\n";
        return 1;
    }
    return 0;
}
