// Test entry point for the drawing view: widgets need a QApplication for the
// whole run (offscreen unless told otherwise), and text is measured with the
// real fonts.
#include "editing/EditingClasses.h"
#include "platform/qt/QtDC.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

QtMessageHandler g_standardHandler = nullptr;

// The offscreen platform cannot grab the mouse or resize windows to hints;
// the view works without, and the warnings would bury the test output.
void QuietPlatformLimits(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("This plugin does not support")))
        return;
    if (g_standardHandler)
        g_standardHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

int main(int argc, char** argv)
{
    RegisterEditingClasses();
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    g_standardHandler = qInstallMessageHandler(QuietPlatformLimits);
    QApplication app(argc, argv);
    InstallQtMeasuringDC();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
