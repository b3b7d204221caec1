#pragma once
// What the editor offers at start after it ended without closing its
// drawings: every drawing a recovery file holds, with its name, where its
// file is, when it last changed and a small picture of it, and Recover,
// Discard and Later for the drawings chosen in the list (all at first).

#include "editing/RecoveryFile.h"

#include <QDialog>
#include <QImage>
#include <QString>

#include <cstdint>
#include <vector>

class CShellPrompts;
class CSvgDocument;
class QListWidget;
class QPushButton;

// One recovery file found at start, read and found whole.
struct CRecoveryEntry {
    QString file;
    CRecoveryHeader header;
    QImage thumbnail;
    // The file's bytes, read again into the recovered document.
    std::vector<std::uint8_t> bytes;
};

enum class RecoveryChoice { later, recover, discard };

// The drawing painted to fit size, on its background colour.
QImage DrawingThumbnail(CSvgDocument& drawing, QSize size);

// The lines an entry shows: its name, its file (or that it was never
// saved), and when it last changed.
QString RecoveryEntryText(const CRecoveryEntry& entry);

class CRecoveryDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr QSize kThumbnailSize { 128, 96 };

    CRecoveryDlg(const std::vector<CRecoveryEntry>& entries, CShellPrompts& prompts, QWidget* parent = nullptr);

    // One choice per entry; later for those not decided.
    const std::vector<RecoveryChoice>& Choices() const { return m_choices; }

private:
    void Decide(RecoveryChoice choice);
    void UpdateButtons();

    const std::vector<CRecoveryEntry>& m_entries;
    CShellPrompts& m_prompts;
    std::vector<RecoveryChoice> m_choices;
    QListWidget* m_pList;
    QPushButton* m_pRecover;
    QPushButton* m_pDiscard;
};
