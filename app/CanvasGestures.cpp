/*
 * Adds typing text in place, double-clicks and element drops to a drawing view, working from
 * outside through event filters and the tools' created handler. The viewport's filter is there for
 * the object's whole life; a second one on the application lasts only while a text editor is open.
 * Typing runs from EditTextInPlace, through PlaceEditor at each viewport paint, to
 * FinishTextEditing, which writes the text to the document. At most one editor is open, and
 * m_pEditor and m_pEdited are set and cleared together.
 */
#include "app/CanvasGestures.h"

#include "app/DravikDoc.h"
#include "app/DrawingView.h"
#include "app/InPlaceTextEdit.h"
#include "editing/Clipboard.h"
#include "editing/SvgSelectionList.h"
#include "model/SvgDocument.h"
#include "model/SvgElement.h"
#include "shapes/SvgShapeText.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QWidget>

#include <vector>

namespace {

const QString& ElementsMimeType()
{
    static const QString type = QString::fromLatin1(kElementsMimeType.data(), qsizetype(kElementsMimeType.size()));
    return type;
}

// Walks up the parent chain, so the widget itself counts as inside, and a null object gives false.
bool IsInside(const QObject* object, const QWidget* widget)
{
    for (const QObject* o = object; o; o = o->parent())
        if (o == widget)
            return true;
    return false;
}

} // namespace

CCanvasGestures::CCanvasGestures(CDravikViewDrawing& view) : QObject(&view), m_view(view)
{
    setObjectName(QStringLiteral("canvasGestures"));
    view.viewport()->installEventFilter(this);
    view.viewport()->setAcceptDrops(true);
    if (CDrawingTools* tools = view.GetTools()) {
        // A text box just drawn takes the typing at once.
        QPointer<CCanvasGestures> self(this);
        // The tools keep this handler, so it holds a QPointer and does nothing once the gestures
        // are gone.
        tools->SetCreatedHandler([self](CSvgElement& element, int tool) {
            if (self && tool == kindText)
                self->EditTextInPlace(element);
        });
    }
}

CCanvasGestures::~CCanvasGestures()
{
    // Whatever was typed is kept (the view deletes its gestures while it is
    // still whole).
    FinishTextEditing();
    if (CDrawingTools* tools = m_view.GetTools())
        tools->SetCreatedHandler({});
}

// Typing in place

CInPlaceTextEdit* CCanvasGestures::GetTextEditor() const
{
    return m_pEditor;
}

bool CCanvasGestures::EditTextInPlace(CSvgElement& element)
{
    // Any earlier typing must be stored before m_pEdited is overwritten. This happens even when
    // the checks below then refuse the new element.
    FinishTextEditing();
    CDravikDoc* doc = m_view.GetDocument();
    CDrawingTools* tools = m_view.GetTools();
    const auto* text = DynamicDowncast<CSvgShapeText>(element.GetShape());
    if (!doc || !tools || tools->IsDragging() || !text || doc->GetSvgDocument()->IndexOf(&element) < 0)
        return false;
    CSvgSelectionList& selection = *doc->GetSelection();
    // A selection that is already exactly this element is left untouched.
    if (selection.GetCount() != 1 || selection.GetFirst() != &element) {
        selection.Clear();
        selection.AddElement(&element);
    }
    m_pEdited = &element;
    m_pEditor = new CInPlaceTextEdit(*text, m_view.GetTransform().GetZoom(), m_view.viewport());
    connect(m_pEditor, &CInPlaceTextEdit::finished, this, &CCanvasGestures::FinishTextEditing);
    PlaceEditor();
    m_pEditor->show();
    m_pEditor->setFocus(Qt::OtherFocusReason);
    // A click anywhere else, or a window closing, ends the typing first.
    qApp->installEventFilter(this);
    return true;
}

void CCanvasGestures::PlaceEditor()
{
    if (!m_pEditor)
        return;
    CDravikDoc* doc = m_view.GetDocument();
    // m_pEdited may point to an element that was deleted meanwhile, so it is looked up by address
    // here before anything reads through it.
    if (!doc || doc->GetSvgDocument()->IndexOf(m_pEdited) < 0) {
        CloseEditor(); // the element went while it was typed into
        return;
    }
    const CRect box = m_pEdited->GetRect().Normalized();
    // Right and bottom grow by one drawing unit: edges 10 and 20 are passed as 10 and 21, so a box
    // with equal edges still has a width of 1.
    m_pEditor->Place(m_view.GetTransform().ToViewport(CRect(box.left, box.top, box.right + 1, box.bottom + 1)));
}

// Drops the editor without storing its text. m_pEditor is cleared before hide(), so whatever the
// loss of focus sets off finds no editor. Deletion is deferred because this can run inside the
// editor's own finished signal or a viewport paint.
void CCanvasGestures::CloseEditor()
{
    qApp->removeEventFilter(this);
    m_pEdited = nullptr;
    if (CInPlaceTextEdit* editor = m_pEditor.data()) {
        m_pEditor = nullptr;
        editor->hide();
        editor->deleteLater();
    }
}

void CCanvasGestures::FinishTextEditing()
{
    if (!m_pEditor || m_bFinishing)
        return;
    // Closing the editor or updating the document can lead back here; the flag makes such a nested
    // call return at once.
    m_bFinishing = true;
    const bool hadFocus = m_pEditor->hasFocus();
    // Text, focus and element are read first, because CloseEditor clears both pointers.
    const std::string text = m_pEditor->GetText();
    CSvgElement* element = m_pEdited;
    CloseEditor();
    if (CDravikDoc* doc = m_view.GetDocument()) {
        if (doc->Edit().SetElementText(element, text))
            doc->UpdateAllViews(nullptr, CDravikDoc::hintRedraw);
        // Focus returns to the view only if the editor had it, so a widget the user has since
        // moved to keeps it.
        if (hadFocus)
            m_view.setFocus(Qt::OtherFocusReason);
    }
    m_bFinishing = false;
}

bool CCanvasGestures::OnDoubleClick(const QPointF& at)
{
    CDravikDoc* doc = m_view.GetDocument();
    CDrawingTools* tools = m_view.GetTools();
    if (!doc || !tools || tools->IsDragging() || tools->IsCreating())
        return false;
    // What the first click selected, when it is one text of its own; any
    // other element opens its properties, as before.
    const CPoint p = m_view.GetTransform().ToDrawing(at);
    CEditDocument& edit = doc->Edit();
    if (!edit.SelectAt(p.x, p.y) || edit.GetSelectedCount() != 1)
        return false;
    CSvgElement* element = edit.GetSelection()->GetFirst();
    if (!DynamicDowncast<CSvgShapeText>(element->GetShape()))
        return false;
    return EditTextInPlace(*element);
}

// Drops

bool CCanvasGestures::AcceptsDrop(const QMimeData* data) const
{
    const CDrawingTools* tools = m_view.GetTools();
    // Only the format is checked here; the bytes are not parsed until the drop.
    return data && data->hasFormat(ElementsMimeType()) && m_view.GetDocument() && tools && !tools->IsDragging()
           && !tools->IsCreating();
}

bool CCanvasGestures::OnDrop(QDropEvent* event)
{
    if (!AcceptsDrop(event->mimeData()))
        return false;
    // Typed text enters the document before the dropped elements do.
    FinishTextEditing();
    const QByteArray data = event->mimeData()->data(ElementsMimeType());
    std::vector<std::unique_ptr<CSvgElement>> elements
        = ReadElementStream(std::vector<std::uint8_t>(data.begin(), data.end()));
    CDravikDoc* doc = m_view.GetDocument();
    const CPoint centre = m_view.GetTransform().ToDrawing(event->position());
    if (!doc->Edit().InsertElementsAt(std::move(elements), centre))
        return false;
    event->setDropAction(Qt::CopyAction);
    event->accept();
    doc->UpdateAllViews(nullptr, CDravikDoc::hintRedraw);
    // The drawing dropped on becomes the one the commands go to.
    m_view.setFocus(Qt::OtherFocusReason);
    return true;
}

// Returning true ends the event here; a break lets it go on to the viewport as usual.
bool CCanvasGestures::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view.viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonDblClick: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton && OnDoubleClick(mouse->position()))
                return true;
            break;
        }
        case QEvent::Leave:
            if (CDrawingTools* tools = m_view.GetTools())
                tools->PointerLeft();
            break;
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both cases.
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if (!AcceptsDrop(drag->mimeData()))
                break; // files dropped go on to the main window
            drag->setDropAction(Qt::CopyAction);
            drag->accept();
            return true;
        }
        case QEvent::Drop:
            if (OnDrop(static_cast<QDropEvent*>(event)))
                return true;
            break;
        // Placing the editor at each paint keeps it on its element when the zoom or the box
        // changes.
        case QEvent::Paint: PlaceEditor(); break;
        default: break;
        }
        return QObject::eventFilter(watched, event);
    }
    // While a text is typed: a press outside its editor, or a window being
    // closed, ends the typing before anything else happens.
    if (m_pEditor) {
        const QEvent::Type type = event->type();
        const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
        if ((press && !IsInside(watched, m_pEditor)) || (type == QEvent::Close && watched->isWidgetType()))
            FinishTextEditing();
    }
    return QObject::eventFilter(watched, event);
}

// Calling this again for the same view changes nothing. The view owns the new object as its
// QObject parent.
void InstallCanvasGestures(CDravikViewDrawing& view)
{
    if (!FindCanvasGestures(view))
        new CCanvasGestures(view);
}

// Relies on the object name set in the constructor; null when the view has no gestures installed.
CCanvasGestures* FindCanvasGestures(const CDravikViewDrawing& view)
{
    return view.findChild<CCanvasGestures*>(QStringLiteral("canvasGestures"), Qt::FindDirectChildrenOnly);
}
