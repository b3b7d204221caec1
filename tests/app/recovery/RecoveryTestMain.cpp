// The recovery tests' program. Run with --recovery-child it is the editor a
// test kills: its own process, with a session and recovery files of its own.
#include "RecoveryTestSupport.h"

#include "app/Application.h"
#include "editing/EditingClasses.h"
#include "platform/qt/QtDC.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    RegisterEditingClasses();
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Nothing of the user's own is read or written: settings, stencils and
    // run-time files are in a folder of this run.
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        QDir().mkpath(home.filePath(QStringLiteral("runtime")));
        QFile::setPermissions(home.filePath(QStringLiteral("runtime")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", home.filePath(QStringLiteral("runtime")).toLocal8Bit());
    }
    PrepareEditorEnvironment();
    QApplication app(argc, argv);
    CSplashWnd::EnableSplashScreen(false);
    InstallQtMeasuringDC();
    if (argc > 1 && std::strcmp(argv[1], recoverytest::kChildFlag) == 0)
        return recoverytest::RunChildEditor(app.arguments().mid(2));
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
