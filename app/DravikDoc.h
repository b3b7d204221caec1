#pragma once
// One open drawing of the editor: the editing model (drawing, selection,
// undo manager) with its file, title, modified state and preview file, and
// the document commands (Save SVG, View SVG, Preview, Save Stencil). Every
// window on the document (drawing views, preview panes) listens to
// updateViews: hint 0 = plain redraw, 1 = the preview file was rewritten.

#include "editing/EditDocument.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class CSvgDocument;
class CSvgElement;
class CSvgSelectionList;
class CUndoManager;
class CWnd;
class QWidget;

class CDravikDoc : public QObject {
    Q_OBJECT
public:
    enum Hint : int { hintRedraw = 0, hintPreviewWritten = 1 };

    explicit CDravikDoc(QObject* parent = nullptr);
    ~CDravikDoc() override;

    CEditDocument& Edit() { return *m_pEdit; }
    const CEditDocument& Edit() const { return *m_pEdit; }
    CSvgDocument* GetSvgDocument() const;
    CSvgSelectionList* GetSelection() const;
    CUndoManager* GetUndoManager() const;
    // The private temporary SVG file the preview panes show; empty until
    // the first Preview.
    QString GetPreviewPath() const;
    // Appends a new element (creation, stencil insertion), recorded for
    // Undo and selected, and marks the document modified.
    CSvgElement* AddElement(std::unique_ptr<CSvgElement> element, CWnd* view);

    QString GetPathName() const;
    // The file name without folder, or "DraVik1"-style for a new document.
    QString GetTitle() const;
    bool IsModified() const;

    // Reads a drawing; on failure returns false with the message (naming
    // the file) in error, and the document stays as it was.
    bool OpenFile(const QString& path, QString* error);
    // Writes the drawing atomically and marks it saved.
    bool SaveFile(const QString& path, QString* error);

    // State and execution of the document's own commands (file, SVG,
    // stencil); nullopt / false for an id that is not the document's.
    std::optional<CCommandState> QueryCommand(int id) const;
    bool ExecuteCommand(int id, QWidget* parentWindow, CWnd* view);

    void UpdateAllViews(QObject* sender, int hint);

signals:
    void updateViews(QObject* sender, int hint);
    void modifiedChanged(bool modified);
    void titleChanged();

private:
    std::unique_ptr<CEditDocument> m_pEdit;
    QString m_path;
    QString m_untitledName;
    QString m_previewPath;
};
