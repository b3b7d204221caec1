// Writes the drawing the screen-latency runs open: the view scene
// (bench/ViewScene.h) of a given number of elements.
//
//   dravik_make_view_scene COUNT OUT.dkd
#include "bench/ViewScene.h"
#include "editing/EditingClasses.h"
#include "model/SvgDocument.h"
#include "platform/Exceptions.h"
#include "platform/qt/QtDC.h"

#include <QGuiApplication>

#include <cstdlib>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    RegisterEditingClasses();
    if (argc != 3) {
        std::cerr << "usage: dravik_make_view_scene COUNT OUT.dkd\n";
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int appArgc = 1;
    QGuiApplication app(appArgc, argv);
    // Texts are laid out with the real fonts, as the editor lays them out.
    InstallQtMeasuringDC();
    try {
        view_scene::Build(std::stoul(argv[1]))->SaveFile(argv[2]);
    } catch (const CException& e) {
        std::cerr << e.GetErrorMessage() << "\n";
        return 1;
    }
    return 0;
}
