// Test entry point: a QGuiApplication exists for the whole run, so tests of
// the Qt surfaces can measure fonts and paint images without a display.
#include "editing/EditingClasses.h"
#include "support/RecordingDC.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    RegisterEditingClasses();
    InstallRecordingMeasuringDC();
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
