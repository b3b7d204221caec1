#pragma once
// The stencil bar and what it shows: the elements of the current stencil as
// 54 x 54 thumbnails in a bar docked along the bottom of the main window.
// Double-clicking a thumbnail puts a copy of its element into the active
// drawing; dragging it onto a drawing puts a copy, at its own size, where
// it is dropped. Each thumbnail's tip names the element's kind and size.
// The Stencils dialog chooses the current stencil or none.
//
// The palette owns the elements of the loaded stencil: the list items only
// point at them, and the elements are deleted whenever the stencil is
// replaced or unloaded, and with the palette. The palette itself is a child
// of the main window and goes with it.

#include "app/stencils/StencilFiles.h"
#include "model/SvgList.h"

#include <QDockWidget> // QPointer needs the whole types
#include <QImage>
#include <QListWidget>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

class CMainFrame;
class CShellPrompts;
class CSvgElement;
class QSettings;
class QWidget;

class CStencilPalette final : public QObject {
    Q_OBJECT
public:
    static constexpr int kThumbnailSize = 54;
    static constexpr int kIconSpacing = 70;

    // settings and prompts must outlive the palette. Stencils are looked up
    // in the user's folder (the folder setting), then in shippedFolders.
    CStencilPalette(CMainFrame& frame, QSettings& settings, CShellPrompts& prompts, QStringList shippedFolders);
    ~CStencilPalette() override;
    CStencilPalette(const CStencilPalette&) = delete;
    CStencilPalette& operator=(const CStencilPalette&) = delete;

    // Makes the bar, docked at the bottom of the frame, and opens the
    // current stencil; the bar stays hidden when there is none.
    bool CreateStencilBar();
    // Shows the elements of the stencil file of that name, the user's own
    // or else a shipped one. False, with the palette empty and the bar hidden, when the
    // file cannot be opened or holds bad data; bad data is reported (the
    // archive's message, naming the file) and sets *damaged.
    bool OpenStencil(const QString& fileName, bool* damaged = nullptr);
    // Empties the palette and hides the bar.
    void UnloadStencil();
    void ShowStencilBar();
    // Fits the list into the bar.
    void ResizeList();
    // One thumbnail per element, in list order.
    bool BuildThumbnails();
    // A copy of the marked thumbnail's element into the active drawing.
    void OnListDblClk();
    // Puts element into the active drawing, selected and undoable.
    void InsertCopy(std::unique_ptr<CSvgElement> element);
    // Runs the Stencils dialog; it only ends by Quit, so this is false.
    bool OnStencils();

    CMainFrame& GetFrame() const { return m_frame; }
    QSettings& GetSettings() const { return m_settings; }
    CShellPrompts& GetPrompts() const { return m_prompts; }
    QString GetFolder() const;
    const QStringList& GetShippedFolders() const { return m_shippedFolders; }
    // The names of every stencil on offer (see ListStencilFiles).
    QStringList ListStencils() const;
    // Adds a stencil file from elsewhere (a file dropped on the window): it
    // is copied into the user's folder unless it lies in a stencil folder
    // already (asking before replacing a different file of its name), then
    // shown and made the current stencil. False, after a message, when it
    // could not be added or read.
    bool AddStencilFile(const QString& path);
    QDockWidget* GetStencilBar() const { return m_pBar; }
    QListWidget* GetList() const { return m_pList; }
    const CSvgList& GetElements() const { return m_elements; }

    // The thumbnail of an element: the shape drawn with a grey outline and
    // blue-grey fill into 10..44 of a white 54 x 54 picture.
    static QImage RenderThumbnail(CSvgElement& element);
    // The tip of an element's thumbnail: its kind and size, "Terminator,
    // 120 x 50" (with a multiplication sign).
    static QString ThumbnailTip(const CSvgElement& element);

private:
    // The list items first (they point at the elements), then the elements.
    void DeleteElements();

    CMainFrame& m_frame;
    QSettings& m_settings;
    CShellPrompts& m_prompts;
    const QStringList m_shippedFolders;
    CSvgList m_elements; // owns its elements: see DeleteElements
    QPointer<QDockWidget> m_pBar;
    QPointer<QListWidget> m_pList;
};

// Makes the main window's stencil palette and bar; the frame owns it.
// Returns it.
CStencilPalette* InstallStencils(CMainFrame& frame, QSettings& settings, CShellPrompts& prompts,
                                 QStringList shippedFolders = ShippedStencilFolders());
// The palette of a main window; null when it has none.
CStencilPalette* FindStencilPalette(const QWidget* frame);
