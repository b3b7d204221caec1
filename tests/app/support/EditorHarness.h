#pragma once
// What the QtTest programs of the editor share: answers from a script for
// every question a dialog would ask, the clean-up of closed windows, the
// editor started on a settings file of the test's own, and a main that runs
// one test object in a private environment (offscreen, its own settings,
// caches and run-time folder, whatever the environment says).

#include "app/Application.h"
#include "app/MainFrame.h"
#include "app/ShellPrompts.h"
#include "platform/qt/QtDC.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace editor_harness {

class ScriptedPrompts : public CShellPrompts {
public:
    void ShowMessage(QWidget*, const QString& text) override { messages.append(text); }
    SaveAnswer AskToSave(QWidget*, const QString& question) override
    {
        questions.append(question);
        return answer;
    }
    bool AskYesNo(QWidget*, const QString& question) override
    {
        questions.append(question);
        return false;
    }
    QString AskOpenFileName(QWidget*, const QString&) override { return {}; }
    QString AskSaveFileName(QWidget*, const QString& suggestion, const QString&, const QString& suffix) override
    {
        suggestions.append(suggestion);
        suffixes.append(suffix);
        return saveName;
    }
    void ShowSvgCode(QWidget*, const QString&) override { }

    SaveAnswer answer { SaveAnswer::no };
    QString saveName;
    QStringList messages, questions, suggestions, suffixes;
};

// Runs what was posted: deferred deletions of closed windows, then the
// queued clean-up of documents without windows.
inline void Settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// The editor with scripted prompts and a settings file in folder.
class Editor {
public:
    explicit Editor(const QString& folder, const QStringList& files = {})
    {
        QFile::remove(folder + QStringLiteral("/settings.ini"));
        m_app = std::make_unique<CDravikApp>(
            std::make_unique<QSettings>(folder + QStringLiteral("/settings.ini"), QSettings::IniFormat), &prompts);
        m_started = m_app->InitInstance(files, false);
    }
    ~Editor()
    {
        m_app.reset();
        Settle();
    }
    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;

    bool Started() const { return m_started; }
    CDravikApp& App() { return *m_app; }
    CMainFrame* Frame() const { return m_app->GetMainFrame(); }

    ScriptedPrompts prompts;

private:
    std::unique_ptr<CDravikApp> m_app;
    bool m_started { false };
};

// main() of a test program: the test object runs in an environment of its
// own, made once the application exists.
template <class Test>
int RunTests(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QStringLiteral("data"))));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(home.filePath(QStringLiteral("cache"))));
    // A run-time folder of its own too: the preview files of test programs
    // running side by side must not meet.
    const QString runtime = home.filePath(QStringLiteral("runtime"));
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    PrepareEditorEnvironment();
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("DraVikTest"));
    QCoreApplication::setApplicationName(QStringLiteral("DraVikTest"));
    InstallQtMeasuringDC();
    CSplashWnd::EnableSplashScreen(false);
    Test test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace editor_harness
