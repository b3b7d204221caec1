/*
 * Turns what ExamineReplacement reports about the target path into at most two Yes/No questions,
 * protection first and hard links second. A No to either ends the check with nullopt; getting
 * through gives a CReplaceChoice for the write to act on.
 */
#include "app/ReplaceChecks.h"

#include "app/FileNames.h"
#include "app/ShellPrompts.h"
#include "platform/AtomicFile.h"
#include "platform/Exceptions.h"

#include <QCoreApplication>

std::optional<CReplaceChoice> ConfirmReplacing(CShellPrompts& prompts, QWidget* parent, const QString& path)
{
    std::optional<CReplacedFile> replaced;
    try {
        replaced = ExamineReplacement(FileNameToBytes(path));
    } catch (const CFileException&) {
        // The user has not refused here, so the answer is a default choice with replaceProtected
        // false; nullopt would read as a No.
        return CReplaceChoice {};
    }
    if (!replaced)
        return CReplaceChoice {};
    const QString name = FileNameForDisplay(FileNameOnly(path));
    CReplaceChoice choice;
    // A file that is both read-only and another user's gets one question, with the read-only
    // wording, and its Yes covers both.
    if (replaced->readOnly || replaced->otherOwner) {
        const QString why = replaced->readOnly
                                ? QCoreApplication::translate("ReplaceChecks", "%1 is read-only.").arg(name)
                                : QCoreApplication::translate("ReplaceChecks", "%1 belongs to another user.").arg(name);
        if (!prompts.AskYesNo(parent, why + QCoreApplication::translate("ReplaceChecks", "\nReplace it anyway?")))
            return std::nullopt;
        choice.replaceProtected = true;
    }
    if (replaced->otherNames > 0) {
        const QString question
            = replaced->otherNames == 1
                  ? QCoreApplication::translate("ReplaceChecks", "%1 has another name (a hard link), which will keep "
                                                                 "the old content.\nSave anyway?")
                        .arg(name)
                  : QCoreApplication::translate("ReplaceChecks", "%1 has %2 other names (hard links), which will keep "
                                                                 "the old content.\nSave anyway?")
                        .arg(name)
                        .arg(replaced->otherNames);
        // A Yes here leaves the choice as it was: replaceProtected speaks only for the question
        // above.
        if (!prompts.AskYesNo(parent, question))
            return std::nullopt;
    }
    return choice;
}
