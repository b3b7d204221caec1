#pragma once
// The editor's side of recovery: every document it opens or makes is kept
// in a recovery file while it has unsaved changes (app/RecoveryAutosave.h),
// and at start the drawings an editor that died left behind are offered
// (app/RecoveryDlg.h): Recover opens them as they were, modified and with
// their Undo steps; Discard removes their files; Later keeps them for the
// next start. A recovery file that cannot be read is reported and moved
// aside into the "damaged" folder, never deleted.

#include "app/RecoveryDlg.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class CDravikDoc;
class CMainFrame;
class CRecoverySession;
class CShellPrompts;
class QWidget;

class CRecoveryManager : public QObject {
    Q_OBJECT
public:
    // What the user chooses for each entry (the dialog; tests script it).
    using Chooser = std::function<std::vector<RecoveryChoice>(const std::vector<CRecoveryEntry>&, QWidget* parent)>;

    // folder: where the files live (empty: the user's data folder).
    explicit CRecoveryManager(CShellPrompts& prompts, const QString& folder = {}, QObject* parent = nullptr);
    // The documents must be gone before (they remove their files then).
    ~CRecoveryManager() override;

    CRecoverySession& Session() { return *m_pSession; }
    void SetChooser(Chooser chooser) { m_chooser = std::move(chooser); }

    // Keeps doc's unsaved changes from now on until it closes.
    void Watch(CDravikDoc& doc);
    // Offers what ended editors left behind and opens the drawings
    // recovered in frame. Returns how many were recovered.
    int OfferRecovery(CMainFrame& frame);

private:
    void Keep(CDravikDoc& doc, const QString& path, bool current);
    // Reads file; reports it and moves it aside when it cannot be read.
    bool ReadEntry(const QString& file, CRecoveryEntry& entry, QStringList& damaged);

    CShellPrompts& m_prompts;
    std::unique_ptr<CRecoverySession> m_pSession;
    Chooser m_chooser;
    QPointer<CMainFrame> m_pFrame;
};
