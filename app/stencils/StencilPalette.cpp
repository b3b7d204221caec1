/*
 * Loads the current stencil's elements, shows them as thumbnails in a docked bar and puts copies
 * of them into drawings. OpenStencil is the centre: it empties the palette, reads the file into
 * m_elements, then shows the bar and builds one list item per element. Each item holds the bare
 * address of its element, which painting, dragging and double-clicking read back through
 * ElementOf. The items must therefore be cleared before the elements are deleted or replaced.
 * Dragging serialises the element itself, while a double-click clones it and hands the clone to
 * the active document.
 */
#include "app/stencils/StencilPalette.h"

#include "app/ChildFrame.h"
#include "app/DravikDoc.h"
#include "app/DrawingView.h"
#include "app/FileNames.h"
#include "app/MainFrame.h"
#include "app/ShellPrompts.h"
#include "app/stencils/StencilFiles.h"
#include "app/stencils/StencilsDlg.h"
#include "editing/Clipboard.h"
#include "editing/SvgSelectionList.h"
#include "model/SvgElement.h"
#include "model/SvgList.h"
#include "shapes/SvgConnector.h"
#include "shapes/SvgLine.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"
#include "platform/Stream.h"
#include "platform/qt/QtDC.h"

#include <QApplication>
#include <QDockWidget>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QMimeData>
#include <QPainter>
#include <QSettings>
#include <QStyledItemDelegate>

#include <cstdint>
#include <new>
#include <utility>
#include <vector>

namespace {

constexpr int kThumbnailMargin = 10;
constexpr COLORREF kThumbnailPen = RGB(64, 64, 64);
constexpr COLORREF kThumbnailFill = RGB(128, 178, 198);
constexpr COLORREF kWhite = RGB(255, 255, 255);
// The bar's height: one row of thumbnails with the list's frame.
constexpr int kBarHeight = CStencilPalette::kIconSpacing + 12;

// Reads back the address BuildThumbnails stored under Qt::UserRole; an index without such data
// yields 0 and so null. The pointer is good only while m_elements still holds the element.
CSvgElement* ElementOf(const QModelIndex& index)
{
    return reinterpret_cast<CSvgElement*>(index.data(Qt::UserRole).value<quintptr>());
}

// Paints each item's thumbnail when it comes into view rather than keeping
// a picture per element: a stencil with very many elements then costs no
// more memory than its elements.
class CThumbnailDelegate final : public QStyledItemDelegate {
public:
    explicit CThumbnailDelegate(QObject* parent) : QStyledItemDelegate(parent) { }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem panel = option;
        initStyleOption(&panel, index);
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        // The style's panel goes first, so that the marking of a selected item shows around the
        // opaque thumbnail instead of covering it.
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &panel, painter, widget);
        if (CSvgElement* element = ElementOf(index)) {
            const QSize size(CStencilPalette::kThumbnailSize, CStencilPalette::kThumbnailSize);
            // Centred by stepping back half the size from the middle of the item: 54 / 2 = 27
            // pixels left and up.
            const QRect target(option.rect.center() - QPoint(size.width() / 2, size.height() / 2), size);
            painter->drawImage(target.topLeft(), CStencilPalette::RenderThumbnail(*element));
        }
        if (option.state & QStyle::State_HasFocus) {
            QStyleOptionFocusRect focus;
            // Only the common base part (rectangle, state, palette) is copied, because the item
            // option and the focus option are different classes.
            focus.QStyleOption::operator=(option);
            style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
        }
    }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        return { CStencilPalette::kThumbnailSize + 4, CStencilPalette::kThumbnailSize + 4 };
    }
};

// The bar's list: a thumbnail dragged from it carries its element as the
// clipboard's element stream, which a drawing view takes as a drop.
class CStencilList final : public QListWidget {
public:
    explicit CStencilList(QWidget* parent) : QListWidget(parent) { setDefaultDropAction(Qt::CopyAction); }

protected:
    QStringList mimeTypes() const override
    {
        return { QString::fromLatin1(kElementsMimeType.data(), qsizetype(kElementsMimeType.size())) };
    }

    QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override
    {
        std::vector<const CSvgElement*> elements;
        for (const QListWidgetItem* item : items)
            if (const CSvgElement* element = ElementOf(indexFromItem(item)))
                elements.push_back(element);
        // With null data Qt starts no drag, so an item without an element cannot be dragged out as
        // an empty stream.
        if (elements.empty())
            return nullptr;
        // The archive is closed and its scope left before TakeData empties the file beneath it, so
        // the bytes are complete. The QMimeData is made after that, so an exception while storing
        // leaks nothing; its ownership passes to the caller.
        CMemFile file;
        {
            CArchive ar(file, CArchive::store);
            CSvgList::StoreElements(ar, elements);
            ar.Close();
        }
        const std::vector<std::uint8_t> bytes = file.TakeData();
        auto* mime = new QMimeData;
        mime->setData(mimeTypes().constFirst(),
                      QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
        return mime;
    }

    Qt::DropActions supportedDropActions() const override { return Qt::CopyAction; }
};

// What a thumbnail's tip names the element: the tool that makes its kind,
// in the user's language.
QString KindName(const CSvgElement& element)
{
    const auto translated = [](const char* kind) { return QCoreApplication::translate("CStencilPalette", kind); };
    // The two element classes are tested before any shape name, and the connector before the line,
    // so an element that is both is called a connector.
    if (DynamicDowncast<CSvgConnector>(&element))
        return translated(QT_TRANSLATE_NOOP("CStencilPalette", "Connector"));
    if (DynamicDowncast<CSvgLine>(&element))
        return translated(QT_TRANSLATE_NOOP("CStencilPalette", "Line"));
    const CSvgShape* shape = element.GetShape();
    // An element without a shape gets an empty name, which matches no entry of the table and ends
    // at the general "Shape".
    const std::string_view name = shape ? shape->GetRuntimeClass()->m_lpszClassName : "";
    // The table holds the untranslated texts, merely marked for the translation tools. The lookup
    // happens on each call, so the static table does not fix the language of the first use.
    static const std::pair<std::string_view, const char*> kNames[] = {
        { "CSvgShapeRect", QT_TRANSLATE_NOOP("CStencilPalette", "Rectangle") },
        { "CSvgShapeEllipse", QT_TRANSLATE_NOOP("CStencilPalette", "Ellipse") },
        { "CSvgShapeHarddisk", QT_TRANSLATE_NOOP("CStencilPalette", "Hard disk") },
        { "CSvgShapeDocument", QT_TRANSLATE_NOOP("CStencilPalette", "Document") },
        { "CSvgShapeStorage", QT_TRANSLATE_NOOP("CStencilPalette", "Offline storage") },
        { "CSvgShapeTerminator", QT_TRANSLATE_NOOP("CStencilPalette", "Terminator") },
        { "CSvgShapeActor", QT_TRANSLATE_NOOP("CStencilPalette", "Actor") },
        { "CSvgShapeText", QT_TRANSLATE_NOOP("CStencilPalette", "Text") },
        { "CSvgShapePolygon", QT_TRANSLATE_NOOP("CStencilPalette", "Polygon") },
        { "CSvgShapeGroup", QT_TRANSLATE_NOOP("CStencilPalette", "Group") },
        { "CSvgShapeChord", QT_TRANSLATE_NOOP("CStencilPalette", "Chord") },
        { "CSvgShapeArc", QT_TRANSLATE_NOOP("CStencilPalette", "Curve") },
    };
    for (const auto& [className, kind] : kNames)
        if (name == className)
            return translated(kind);
    return translated(QT_TRANSLATE_NOOP("CStencilPalette", "Shape"));
}

// Keeps the list fitted to its bar, as the frame's size handling does.
class CResizeWatcher final : public QObject {
public:
    CResizeWatcher(CStencilPalette& palette, QObject* parent) : QObject(parent), m_palette(palette) { }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            m_palette.ResizeList();
        // Passing the event on to the base class lets the holder handle its own resize as well;
        // the watcher observes and swallows nothing.
        return QObject::eventFilter(watched, event);
    }

private:
    CStencilPalette& m_palette;
};

QString ErrorText(const CException& e)
{
    return QString::fromStdString(e.GetErrorMessage());
}

} // namespace

CStencilPalette::CStencilPalette(CMainFrame& frame, QSettings& settings, CShellPrompts& prompts,
                                 QStringList shippedFolders)
    : QObject(&frame), m_frame(frame), m_settings(settings), m_prompts(prompts),
      m_shippedFolders(std::move(shippedFolders))
{
    setObjectName(QStringLiteral("stencilPalette"));
}

CStencilPalette::~CStencilPalette()
{
    DeleteElements();
}

QString CStencilPalette::GetFolder() const
{
    return GetStencilFolder(m_settings);
}

QStringList CStencilPalette::ListStencils() const
{
    return ListStencilFiles(GetFolder(), m_shippedFolders);
}

// Works in two stages: a file not yet on offer is checked and copied into the user's folder, then
// the stencil is opened by name like any other. Declining the replacement returns false without a
// message.
bool CStencilPalette::AddStencilFile(const QString& path)
{
    const QFileInfo dropped(path);
    const QString name = dropped.fileName();
    const QString own = GetFolder() + name;
    // FindStencilFile gives a path even when nothing is there, hence the existence test below: two
    // missing files would both have an empty canonical path and seem equal. Canonical paths also
    // see through symbolic links. If a shipped "Flow.dks" is dropped while the user has another of
    // that name, the user's is found, the paths differ, and the drop counts as new.
    const QString found = FindStencilFile(name, GetFolder(), m_shippedFolders);
    // A stencil the editor offers already is only shown.
    const bool offered = QFileInfo::exists(found) && QFileInfo(found).canonicalFilePath() == dropped.canonicalFilePath();
    if (!offered) {
        if (!MakeStencilFolder(GetFolder())) {
            m_prompts.ShowMessage(&m_frame, tr("The stencil folder %1 cannot be made.").arg(GetFolder()));
            return false;
        }
        // Only a clash in the user's own folder is asked about. A shipped stencil of the same name
        // is not overwritten; the new copy hides it, because the user's folder is searched first.
        if (QFileInfo::exists(own)
            && !m_prompts.AskYesNo(&m_frame, tr("A stencil named %1 exists already. Replace it?").arg(name)))
            return false;
        QString error;
        try {
            // A damaged file is refused before it takes a place in the folder.
            const std::string source = FileNameToBytes(path);
            // The file is read once, and the same bytes are checked and then written, so a change
            // to the source in between cannot slip in unchecked.
            const std::vector<std::uint8_t> bytes = ReadWholeFile(source);
            {
                // The memory file gets its own copy of the bytes, as the originals are still
                // needed for writing. Loading into a throwaway list raises an exception on bad
                // data, which skips the write.
                CMemFile file { std::vector<std::uint8_t>(bytes) };
                file.SetFileName(source);
                CArchive ar(file, CArchive::load);
                CSvgList probe;
                probe.Load(ar);
            }
            WriteFileAtomically(FileNameToBytes(own), bytes.data(), bytes.size());
        } catch (const CException& e) {
            error = ErrorText(e);
        } catch (const std::bad_alloc&) {
            error = ErrorText(CMemoryException());
        }
        if (!error.isEmpty()) {
            m_prompts.ShowMessage(&m_frame, error);
            return false;
        }
    }
    bool damaged = false;
    if (!OpenStencil(name, &damaged))
        return false;
    // Stored only after the stencil has opened, so a failed attempt leaves the setting on the
    // former stencil, although the palette itself is empty by then.
    SetCurrentStencil(m_settings, name);
    return true;
}

bool CStencilPalette::CreateStencilBar()
{
    auto* bar = new QDockWidget(tr("Stencils"), &m_frame);
    bar->setObjectName(QStringLiteral("stencilBar"));
    // The bar stays along the bottom; only the Stencils dialog hides it.
    bar->setFeatures(QDockWidget::NoDockWidgetFeatures);
    bar->setAllowedAreas(Qt::BottomDockWidgetArea);

    auto* holder = new QWidget(bar);
    holder->setMinimumHeight(kBarHeight);
    // The holder has no layout: the list gets its place from ResizeList, which the event filter
    // installed below calls whenever the holder changes size.
    auto* list = new CStencilList(holder);
    list->setObjectName(QStringLiteral("stencilList"));
    list->setViewMode(QListView::IconMode);
    list->setIconSize(QSize(kThumbnailSize, kThumbnailSize));
    list->setGridSize(QSize(kIconSpacing, kIconSpacing));
    list->setMovement(QListView::Static);
    // Static items turn dragging off: thumbnails are dragged out all the
    // same (onto a drawing), never moved within the bar.
    list->setDragEnabled(true);
    list->setDragDropMode(QAbstractItemView::DragOnly);
    list->setResizeMode(QListView::Adjust); // arranged again on every resize
    list->setWrapping(true);
    list->setWordWrap(false);
    // Lets the view measure one item and use its size for the rest, which keeps arranging a large
    // stencil cheap.
    list->setUniformItemSizes(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setItemDelegate(new CThumbnailDelegate(list));
    list->setFocusPolicy(Qt::StrongFocus);
    connect(list, &QListWidget::itemDoubleClicked, this, [this] { OnListDblClk(); });
    holder->installEventFilter(new CResizeWatcher(*this, holder));
    bar->setWidget(holder);

    // Both pointers have to be set before OpenStencil runs, because showing the bar and building
    // the thumbnails go through them. The bar is hidden first and shown again only by a stencil
    // that loads. The result is true even when none does.
    m_pBar = bar;
    m_pList = list;
    m_frame.addDockWidget(Qt::BottomDockWidgetArea, bar);
    bar->hide();
    OpenStencil(GetCurrentStencil(m_settings));
    return true;
}

void CStencilPalette::DeleteElements()
{
    // The list may be gone already when the palette is destroyed, as both belong to the main
    // window; the QPointer is then null and only the elements are left to delete.
    if (m_pList)
        m_pList->clear();
    m_elements.DeleteAll();
}

bool CStencilPalette::OpenStencil(const QString& fileName, bool* damaged)
{
    // Cleared at the start, so that on return the flag speaks of this call, whichever way it ends.
    if (damaged)
        *damaged = false;
    // The old stencil goes before the new file is even looked for, so a failure leaves an empty
    // palette and not the previous elements.
    DeleteElements();
    // No name: no stencil (the folder itself is no stencil file).
    if (fileName.isEmpty()) {
        UnloadStencil();
        return false;
    }
    // From here there are three outcomes: an exception, reported and flagged as damaged; a plain
    // false from loading, which hides the bar without a message; and success.
    const QString path = FindStencilFile(fileName, GetFolder(), m_shippedFolders);
    QString error;
    bool loaded = false;
    try {
        // The list was emptied above, so nothing is left without an owner.
        loaded = m_elements.LoadFromStencil(FileNameToBytes(path));
    } catch (const CException& e) {
        error = ErrorText(e);
    } catch (const std::bad_alloc&) {
        error = ErrorText(CMemoryException());
    }
    if (!error.isEmpty()) {
        // A damaged stencil never stops the program: it is reported once and
        // shown as none.
        UnloadStencil();
        // Unloading comes before the message, so the bar is already hidden and the palette empty
        // while the message is open.
        if (damaged)
            *damaged = true;
        m_prompts.ShowMessage(&m_frame, error);
        return false;
    }
    if (!loaded) {
        UnloadStencil();
        return false;
    }
    ShowStencilBar();
    ResizeList();
    return BuildThumbnails();
}

void CStencilPalette::UnloadStencil()
{
    DeleteElements();
    if (m_pBar)
        m_pBar->hide();
}

void CStencilPalette::ShowStencilBar()
{
    if (m_pBar)
        m_pBar->show();
}

void CStencilPalette::ResizeList()
{
    // A resize can reach the watcher before CreateStencilBar has stored the pointers, or after the
    // widgets are gone.
    if (!m_pBar || !m_pList)
        return;
    const QWidget* holder = m_pList->parentWidget();
    // Leaves 2 pixels free at the sides and 1 above and below: a holder of 400 x 82 gives a list
    // of 396 x 80 at (2, 1).
    m_pList->setGeometry(holder->rect().adjusted(2, 1, -2, -1));
}

QImage CStencilPalette::RenderThumbnail(CSvgElement& element)
{
    QImage image(kThumbnailSize, kThumbnailSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    CSvgShape* shape = element.GetShape();
    QPainter painter(&image);
    CQtDC dc(painter);
    const LOGPEN oldPen = dc.SelectPen(LOGPEN { PS_SOLID, 1, kThumbnailPen });
    // The border falls outside the picture: all of it is white.
    const LOGBRUSH oldBrush = dc.SelectBrush(LOGBRUSH { false, kWhite });
    dc.Rectangle(-1, -1, kThumbnailSize + 1, kThumbnailSize + 1);
    dc.SelectBrush(LOGBRUSH { false, kThumbnailFill });
    // The outline is fitted to the square from 10 to 44 whatever the element's own proportions:
    // one of 120 x 50 fills the same 34 x 34 area as a square one. An element without a shape
    // leaves the picture white.
    if (shape)
        shape->DrawOutline(&dc, kThumbnailMargin, kThumbnailMargin, kThumbnailSize - kThumbnailMargin,
                           kThumbnailSize - kThumbnailMargin);
    dc.SelectBrush(oldBrush);
    dc.SelectPen(oldPen);
    return image;
}

QString CStencilPalette::ThumbnailTip(const CSvgElement& element)
{
    // Its size as drawn, which a drop on the canvas keeps.
    const std::int64_t width = std::int64_t { element.GetRight() } - element.GetLeft();
    // Computed in 64 bits because the difference of two valid coordinates can exceed 32:
    // 2000000000 less -2000000000 is 4000000000.
    const std::int64_t height = std::int64_t { element.GetBottom() } - element.GetTop();
    return QStringLiteral("%1, %2 \u00d7 %3").arg(KindName(element)).arg(width).arg(height);
}

bool CStencilPalette::BuildThumbnails()
{
    if (!m_pList)
        return false;
    // Cleared first, so that calling this again does not show the elements twice.
    m_pList->clear();
    for (const auto& element : m_elements.Items()) {
        // Constructing the item with the list as parent appends it and gives the list ownership,
        // so it needs no further add or delete.
        auto* item = new QListWidgetItem(QString(), m_pList);
        item->setData(Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(element.get())));
        item->setToolTip(ThumbnailTip(*element));
    }
    // A stencil without elements also counts as success and shows an empty bar.
    return true;
}

void CStencilPalette::OnListDblClk()
{
    CChildFrame* child = m_frame.ActiveChild();
    if (!child || !child->GetDocument() || !m_pList)
        return;
    const QListWidgetItem* item = m_pList->currentItem();
    if (!item)
        return;
    CSvgElement* element = ElementOf(m_pList->indexFromItem(item));
    // The address is looked up in m_elements before it is used, so an item whose element has gone
    // is ignored instead of followed.
    if (!element || m_elements.IndexOf(element) < 0)
        return;
    std::unique_ptr<CSvgElement> copy;
    try {
        // The clone leaves the palette's element untouched by the new position set below. If
        // cloning throws, the message is shown and the drawing stays as it was.
        copy = element->Clone();
    } catch (const CException& e) {
        m_prompts.ShowMessage(&m_frame, ErrorText(e));
        return;
    }
    if (!copy)
        return;
    // Every inserted stencil element starts as the same box, whatever its
    // size in the stencil.
    copy->SetPoints(100, 100, 200, 200);
    InsertCopy(std::move(copy));
}

// Takes ownership at once: when there is no active drawing, the element is destroyed on return.
// The active child is looked up again here because the method is public and may be called without
// the checks of OnListDblClk.
void CStencilPalette::InsertCopy(std::unique_ptr<CSvgElement> element)
{
    CChildFrame* child = m_frame.ActiveChild();
    if (!child || !element)
        return;
    CDravikDoc* doc = child->GetDocument();
    if (!doc)
        return;
    // The old selection is dropped before the element is added, so that it does not stay selected
    // beside the new one.
    doc->Edit().ClearSelection();
    doc->AddElement(std::move(element));
    // A null sender excludes no view, so each view of the document is told to redraw. The command
    // states follow last, when selection and content are final.
    doc->UpdateAllViews(nullptr, CDravikDoc::hintRedraw);
    m_frame.UpdateCommandStates();
}

bool CStencilPalette::OnStencils()
{
    CStencilsDlg dialog(*this, &m_frame);
    return dialog.exec() == QDialog::Accepted;
}

CStencilPalette* InstallStencils(CMainFrame& frame, QSettings& settings, CShellPrompts& prompts,
                                 QStringList shippedFolders)
{
    // Not a leak: the constructor makes the palette a child of the frame, which deletes it. The
    // bar is made in a separate step, and a damaged current stencil is reported during it.
    auto* palette = new CStencilPalette(frame, settings, prompts, std::move(shippedFolders));
    palette->CreateStencilBar();
    return palette;
}

CStencilPalette* FindStencilPalette(const QWidget* frame)
{
    // The empty name matches any object name, so the type alone decides. Only direct children are
    // searched, which suffices because the palette's parent is the frame itself; callers holding
    // an inner widget must pass its window().
    return frame ? frame->findChild<CStencilPalette*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}
