#pragma once
// What the recovery tests share: prompts answered from a script, a rectangle
// to add, the files of a folder, waiting with the event loop running.

#include "app/ShellPrompts.h"
#include "model/SvgElement.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QStringList>
#include <QThread>

#include <functional>
#include <memory>

namespace recoverytest {

class ScriptedPrompts : public CShellPrompts {
public:
    void ShowMessage(QWidget*, const QString& text) override { messages.append(text); }
    SaveAnswer AskToSave(QWidget*, const QString&) override { return SaveAnswer::no; }
    bool AskYesNo(QWidget*, const QString& question) override
    {
        yesNoQuestions.append(question);
        return yesNoAnswer;
    }
    QString AskOpenFileName(QWidget*, const QString&) override { return {}; }
    QString AskSaveFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    void ShowSvgCode(QWidget*, const QString&) override { }

    bool yesNoAnswer { true };
    QStringList messages, yesNoQuestions;
};

inline std::unique_ptr<CSvgElement> Rect(int x1, int y1, int x2, int y2)
{
    auto element = CreateElement(kindRect);
    element->SetPoints(x1, y1, x2, y2);
    return element;
}

// The names in folder matching pattern, sorted.
inline QStringList FilesIn(const QString& folder, const QString& pattern = QStringLiteral("*"))
{
    return QDir(folder).entryList({ pattern }, QDir::Files | QDir::Hidden, QDir::Name);
}

// Runs the event loop until done() or the time is up; whether done().
inline bool RunUntil(const std::function<bool()>& done, int milliseconds)
{
    QDeadlineTimer deadline(milliseconds);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        // Closed windows are deleted too, as the event loop would.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    return true;
}

// The child editor the tests kill: it makes its drawings in the folder
// given and prints "ready" once their recovery files are written.
int RunChildEditor(const QStringList& arguments);
inline const char* const kChildFlag = "--recovery-child";

} // namespace recoverytest
