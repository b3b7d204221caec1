/*
 * Answers the shell's questions with modal Qt dialogs, so each call returns only after the user
 * has closed the dialog. Names picked in the file dialogs pass through ResolveDialogFileName
 * before they go back to the caller. The prompt object keeps no state of its own, which lets one
 * shared instance serve any number of windows. The filter conversion at the end stands apart from
 * the dialogs and works on text alone.
 */
#include "app/ShellPrompts.h"

#include "app/FileNames.h"
#include "app/SvgCodeDlg.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QRegularExpression>
#include <QStringList>

namespace {

const QString kCaption = QStringLiteral("DraVik");

} // namespace

void CQtShellPrompts::ShowMessage(QWidget* parent, const QString& text)
{
    QMessageBox::warning(parent, kCaption, text);
}

CShellPrompts::SaveAnswer CQtShellPrompts::AskToSave(QWidget* parent, const QString& question)
{
    const auto button = QMessageBox::question(parent, kCaption, question,
                                              QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                              QMessageBox::Yes);
    // Whatever is neither Yes nor No counts as cancel, so dismissing the box never discards or
    // saves a drawing.
    switch (button) {
    case QMessageBox::Yes: return SaveAnswer::yes;
    case QMessageBox::No: return SaveAnswer::no;
    default: return SaveAnswer::cancel;
    }
}

bool CQtShellPrompts::AskYesNo(QWidget* parent, const QString& question)
{
    return QMessageBox::question(parent, kCaption, question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}

QString CQtShellPrompts::AskOpenFileName(QWidget* parent, const QString& filter)
{
    const QString title = QCoreApplication::translate("ShellPrompts", "Open");
    return ResolveDialogFileName(QFileDialog::getOpenFileName(parent, title, QString(), filter));
}

QString CQtShellPrompts::AskSaveFileName(QWidget* parent, const QString& suggestion, const QString& filter,
                                         const QString& defaultSuffix)
{
    const QString title = QCoreApplication::translate("ShellPrompts", "Save As");
    return AskSaveFileNameTitled(parent, title, suggestion, filter, defaultSuffix);
}

QString CQtShellPrompts::AskSaveFileNameTitled(QWidget* parent, const QString& title, const QString& suggestion,
                                              const QString& filter, const QString& defaultSuffix)
{
    // A dialog object rather than the static call: only it appends the
    // default extension to a name typed without one.
    QFileDialog dialog(parent, title, QString(), filter);
    dialog.setObjectName(QStringLiteral("saveFileDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // AnyFile lets the user type the name of a file that does not exist yet.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(defaultSuffix);
    // A name that is not UTF-8 is shown readably; the chosen name is
    // resolved back to the file's bytes below.
    if (!suggestion.isEmpty())
        dialog.selectFile(FileNameForDisplay(suggestion));
    // The second test keeps constFirst below from being called on an empty list.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return ResolveDialogFileName(dialog.selectedFiles().constFirst());
}

void CQtShellPrompts::ShowSvgCode(QWidget* parent, const QString& svg)
{
    CSvgCodeDlg dialog(svg, parent);
    dialog.exec();
}

CShellPrompts& DefaultShellPrompts()
{
    // Built on the first call and kept until the process ends, so the returned reference may be
    // held by windows.
    static CQtShellPrompts prompts;
    return prompts;
}

QString QtFileFilter(const QString& barSeparated)
{
    const QStringList parts = barSeparated.split(QLatin1Char('|'));
    QStringList filters;
    // Parts are taken in pairs of name and patterns. "Name (*.a)|*.a||" splits into "Name (*.a)",
    // "*.a", "" and "": the first pair becomes a filter and the empty name at i = 2 ends the loop.
    // A last part without a partner is ignored.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString name = parts[i].trimmed();
        if (name.isEmpty())
            break;
        // Several patterns are parted by semicolons here and by spaces in Qt's syntax: "*.a;*.b"
        // ends up as "(*.a *.b)".
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& pattern : patterns) {
            pattern = pattern.trimmed();
            if (pattern == QLatin1String("*.*"))
                pattern = QStringLiteral("*");
        }
        // Qt reads the patterns from the parentheses of the name, so the
        // name's own list is replaced by the real one.
        name.remove(QRegularExpression(QStringLiteral("\\s*\\([^()]*\\)\\s*$")));
        filters.append(name + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')'));
    }
    return filters.join(QStringLiteral(";;"));
}
