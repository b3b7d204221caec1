#pragma once
// Before the editor writes over a file that should not be replaced quietly:
// a read-only file, one of another user, or one with other names (hard
// links, which keep the old content), the user is asked.

#include <QString>

#include <optional>

class CShellPrompts;
class QWidget;

struct CReplaceChoice {
    // The user allowed replacing a read-only file or one of another user.
    bool replaceProtected { false };
};

// Nothing when the user said No (write nothing); otherwise what the write may
// do. A path that cannot be examined is left to the write, which says why it
// fails.
std::optional<CReplaceChoice> ConfirmReplacing(CShellPrompts& prompts, QWidget* parent, const QString& path);
