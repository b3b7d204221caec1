// Test entry point for the command tests: menus and toolbars are widgets, so
// a QApplication exists for the whole run (offscreen unless told otherwise).
#include "editing/EditingClasses.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    RegisterEditingClasses();
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
