#pragma once
// The questions and messages of the document and frame windows: messages,
// the question before closing a changed drawing, the file dialogs and the
// SVG code dialog. The editor answers them with Qt's dialogs; tests answer
// them from a script, so that no dialog waits for a click.

#include <QString>

class QWidget;

class CShellPrompts {
public:
    enum class SaveAnswer { yes, no, cancel };

    virtual ~CShellPrompts() = default;

    // A message box with OK (failures, notices).
    virtual void ShowMessage(QWidget* parent, const QString& text) = 0;
    // "Save changes to ...?" with Yes, No and Cancel.
    virtual SaveAnswer AskToSave(QWidget* parent, const QString& question) = 0;
    // A question with Yes and No, No the default; true for Yes.
    virtual bool AskYesNo(QWidget* parent, const QString& question) = 0;
    // The chosen file, or empty when the user cancelled. filter is in Qt's
    // syntax ("Name (*.ext);;Other (*)"). Names are as app/FileNames.h
    // holds them.
    virtual QString AskOpenFileName(QWidget* parent, const QString& filter) = 0;
    // suggestion: the file name offered; defaultSuffix is appended to a
    // name typed without one. Asks before overwriting a file.
    virtual QString AskSaveFileName(QWidget* parent, const QString& suggestion, const QString& filter,
                                    const QString& defaultSuffix)
        = 0;
    // The same under a title of the dialog's own ("Save SVG"); prompts that
    // show no title answer as AskSaveFileName.
    virtual QString AskSaveFileNameTitled(QWidget* parent, const QString& /*title*/, const QString& suggestion,
                                          const QString& filter, const QString& defaultSuffix)
    {
        return AskSaveFileName(parent, suggestion, filter, defaultSuffix);
    }
    // The "Viewing SVG Code" dialog on the text; returns when it closes.
    virtual void ShowSvgCode(QWidget* parent, const QString& svg) = 0;
};

// The prompts through Qt's message boxes and dialogs.
class CQtShellPrompts final : public CShellPrompts {
public:
    void ShowMessage(QWidget* parent, const QString& text) override;
    SaveAnswer AskToSave(QWidget* parent, const QString& question) override;
    bool AskYesNo(QWidget* parent, const QString& question) override;
    QString AskOpenFileName(QWidget* parent, const QString& filter) override;
    QString AskSaveFileName(QWidget* parent, const QString& suggestion, const QString& filter,
                            const QString& defaultSuffix) override;
    QString AskSaveFileNameTitled(QWidget* parent, const QString& title, const QString& suggestion,
                                  const QString& filter, const QString& defaultSuffix) override;
    void ShowSvgCode(QWidget* parent, const QString& svg) override;
};

// The process's Qt prompts, for windows that are given none.
CShellPrompts& DefaultShellPrompts();

// A file-dialog filter written as "Name (*.a)|*.a|All Files (*.*)|*.*||"
// in Qt's syntax: "Name (*.a);;All Files (*)". "*.*" becomes "*", since on
// this system a file name need not contain a dot.
QString QtFileFilter(const QString& barSeparated);
