#pragma once
// One open drawing of the editor: the editing model (drawing, selection,
// undo manager) with its file, title, modified state and preview file, and
// the document commands (Save, Save As, Save SVG, View SVG, Preview, Save
// Stencil). Every window on the document (drawing views, preview panes)
// listens to updateViews: hint 0 = plain redraw, 1 = the preview file was
// rewritten. The preview file follows the drawing by itself while a
// preview pane shows it.

#include "editing/EditDocument.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class CClipboard;
class CLivePreview;
class CShellPrompts;
class CSvgDocument;
class CSvgElement;
class CSvgSelectionList;
class CUndoManager;
class CUserChoices;
class QWidget;

class CDravikDoc : public QObject {
    Q_OBJECT
public:
    enum Hint : int { hintRedraw = 0, hintPreviewWritten = 1 };

    // The filters of the drawing file dialogs, in Qt's syntax.
    static QString DrawingFileFilter();
    static QString SvgFileFilter();

    // A new, untitled document ("DraVik1", "DraVik2", ...). Until told
    // otherwise it asks the user through the desktop's dialogs, and copies
    // and pastes through the desktop's clipboard.
    explicit CDravikDoc(QObject* parent = nullptr);
    ~CDravikDoc() override;

    // The services the document's commands use (not owned; null: the
    // desktop's own).
    void SetPrompts(CShellPrompts* prompts);
    void SetUserChoices(CUserChoices* choices);
    void SetClipboard(CClipboard* clipboard);
    CShellPrompts& Prompts() const { return *m_pPrompts; }

    CEditDocument& Edit() { return *m_pEdit; }
    const CEditDocument& Edit() const { return *m_pEdit; }
    CSvgDocument* GetSvgDocument() const;
    CSvgSelectionList* GetSelection() const;
    CUndoManager* GetUndoManager() const;
    // The private temporary SVG file the preview panes show, in the user's
    // runtime folder; empty until the first Preview. Deleted with the
    // document.
    QString GetPreviewPath() const;
    // The address, as typed, of the hyperlink the last Preview wrote as
    // "?link=index" (app/PreviewLinks.h).
    std::optional<QString> GetPreviewLink(std::size_t index) const;
    // Where preview files are made; empty when the runtime folder is
    // unknown.
    static QString PreviewFolder();
    // Removes the preview files that processes no longer running left
    // behind (after a crash or a kill): called at start.
    static void RemoveStalePreviewFiles();
    // Appends a new element (creation, stencil insertion), recorded for
    // Undo and selected, and marks the document modified.
    CSvgElement* AddElement(std::unique_ptr<CSvgElement> element);

    // The file's name as app/FileNames.h holds names (its bytes kept).
    QString GetPathName() const;
    // The file name without folder, or "DraVik1"-style for a new document;
    // for people to read.
    QString GetTitle() const;
    bool IsModified() const;

    // Reads a drawing; on failure returns false with the message (naming
    // the file) in error, and the document stays as it was.
    bool OpenFile(const QString& path, QString* error);
    // Reads a recovery file (editing/RecoveryFile.h), named name in
    // messages, into this new document: its drawing and undo history, and
    // the drawing's file name, unless it was never saved (it stays
    // untitled then). The document counts as modified, so that Save writes
    // the drawing back to its file. False, with the message in error and
    // the document as it was, when the file cannot be read.
    bool RestoreRecovered(std::vector<std::uint8_t> bytes, const QString& name, QString* error);
    // Writes the drawing atomically and marks it saved; the document takes
    // path as its file. A read-only file, or one of another user, is
    // replaced only when replaceProtected says so.
    bool SaveFile(const QString& path, QString* error, bool replaceProtected = false);

    // File Save: to its file, or as Save As for a new document. False when
    // nothing was saved (cancelled, or failed after a message). Before a
    // read-only file, one of another user or one with other names (hard
    // links) is replaced, the user is asked.
    bool Save(QWidget* parentWindow);
    bool SaveAs(QWidget* parentWindow);
    // Before the document closes: when it is modified, asks "Save changes
    // to ...?" and saves on Yes. False when the document must stay open
    // (Cancel, or the save did not happen).
    bool SaveModified(QWidget* parentWindow);

    // The document's SVG commands.
    void ViewSvg(QWidget* parentWindow);
    bool SaveSvg(QWidget* parentWindow);
    // Rewrites the preview file and tells the preview panes (hint 1). False,
    // with nothing changed, when the file could not be written.
    bool Preview();
    // The preview that follows the drawing while a pane shows it
    // (app/LivePreview.h); the panes say when they are shown.
    CLivePreview& LivePreview() const { return *m_pLivePreview; }
    void SaveStencil(QWidget* parentWindow);
    // The name Save SVG offers: the drawing's, ".svg" in place of ".dkd",
    // in the drawing's folder when it has a file.
    QString SvgNameFor() const;
    // The name a stencil of a document titled title is offered under: the
    // title in lower case without one ".dkd".
    static QString StencilNameFor(const QString& title);

    // State and execution of the document's own commands (file, SVG,
    // stencil) and the editing commands; nullopt / false for any other id.
    std::optional<CCommandState> QueryCommand(int id) const;
    bool ExecuteCommand(int id, QWidget* parentWindow);

    void UpdateAllViews(QObject* sender, int hint);

signals:
    void updateViews(QObject* sender, int hint);
    // The document is being destroyed; its views let go of it.
    void closing();
    // The preview file was rewritten by itself, following the drawing.
    void livePreviewWritten();
    void modifiedChanged(bool modified);
    void titleChanged();
    // The document was written to, or read from, path (the recent files).
    void fileUsed(const QString& path);

private:
    // A new private file in the temporary folder for the preview.
    bool ReservePreviewFile();
    void SetPathName(const QString& path);
    bool SaveAfterAsking(QWidget* parentWindow, const QString& path);

    std::unique_ptr<CEditDocument> m_pEdit;
    CShellPrompts* m_pPrompts;
    QString m_path;
    int m_nUntitled;
    QString m_untitledName;
    QString m_previewPath;
    std::vector<std::string> m_previewLinks;
    std::unique_ptr<CLivePreview> m_pLivePreview;
};
