#include "app/InPlaceTextEdit.h"

#include "app/dialogs/TextPropsDlg.h"
#include "platform/qt/QtDC.h"
#include "shapes/SvgShapeText.h"

#include <QAction>
#include <QKeyEvent>
#include <QKeySequence>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace {

Qt::Alignment AlignmentOf(int justify)
{
    switch (justify) {
    case CSvgShapeText::justifyLeft: return Qt::AlignLeft;
    case CSvgShapeText::justifyRight: return Qt::AlignRight;
    default: return Qt::AlignHCenter;
    }
}

QColor ColourOf(COLORREF colour)
{
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

// A character of room on every side of the text, as the shape leaves it.
constexpr int kMargin = 2;

} // namespace

CInPlaceTextEdit::CInPlaceTextEdit(const CSvgShapeText& text, double zoom, QWidget* parent) : QPlainTextEdit(parent)
{
    setObjectName(QStringLiteral("inPlaceTextEdit"));
    // The text's own look, at the view's zoom.
    const kvFont& font = *text.GetFont();
    QFont qfont = CQtDC::ToQFont(font.GetCreatedFont());
    int pixels = qfont.pixelSize();
    if (pixels <= 0)
        pixels = std::max(1, font.GetSize() * 96 / 72);
    qfont.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels * zoom))));
    setFont(qfont);
    QPalette colours = palette();
    colours.setColor(QPalette::Text, ColourOf(font.GetColour()));
    colours.setColor(QPalette::Base, Qt::white);
    // The room left above the lines (see Fit) is the box's too.
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
    setAutoFillBackground(true);
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(AlignmentOf(text.GetJustify()));
    document()->setDefaultTextOption(option);
    document()->setDocumentMargin(kMargin);
    m_nVAlign = text.GetVAlign();

    setFrameShape(QFrame::Box);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Its own menu would take the focus away from the typing.
    setContextMenuPolicy(Qt::NoContextMenu);
    setTabChangesFocus(false);

    setPlainText(TextForEditing(text.GetTextString()));
    selectAll();
    // New lines make room for themselves.
    connect(this, &QPlainTextEdit::textChanged, this, [this] { Fit(); });
}

std::string CInPlaceTextEdit::GetText() const
{
    return TextFromEditing(document()->toRawText());
}

int CInPlaceTextEdit::MinimumWidth() const
{
    return fontMetrics().averageCharWidth() * 12 + 2 * (kMargin + frameWidth()) + 4;
}

int CInPlaceTextEdit::MinimumHeight() const
{
    const int lines = std::max(1, document()->blockCount());
    return fontMetrics().lineSpacing() * lines + 2 * (kMargin + frameWidth()) + 4;
}

void CInPlaceTextEdit::Place(const QRect& viewportRect)
{
    m_box = viewportRect.normalized();
    Fit();
}

void CInPlaceTextEdit::Fit()
{
    QRect r = m_box;
    r.setWidth(std::max(r.width(), MinimumWidth()));
    r.setHeight(std::max(r.height(), MinimumHeight()));
    if (geometry() != r)
        setGeometry(r);
    // The lines stand where the element draws them: at the top, in the
    // middle or at the bottom of the box, so that nothing jumps when the
    // typing ends.
    const int free = std::max(0, r.height() - MinimumHeight());
    const int top = m_nVAlign == CSvgShapeText::alignTop ? 0 : m_nVAlign == CSvgShapeText::alignBottom ? free : free / 2;
    if (viewportMargins().top() != top)
        setViewportMargins(0, top, 0, 0);
}

bool CInPlaceTextEdit::event(QEvent* e)
{
    const bool handled = QPlainTextEdit::event(e);
    // A key the text box does not use that runs one of the window's
    // commands (Save, Delete ...): the text goes to the drawing first, so
    // that the command finds it there. Any other key, a Shift or a dead key
    // on its own, keeps the typing going.
    if (e->type() == QEvent::ShortcutOverride && !e->isAccepted() && RunsACommand(*static_cast<QKeyEvent*>(e)))
        Finish();
    return handled;
}

bool CInPlaceTextEdit::RunsACommand(const QKeyEvent& key) const
{
    const QKeySequence pressed(key.keyCombination());
    const QList<QAction*> actions = window()->findChildren<QAction*>();
    return std::any_of(actions.begin(), actions.end(), [&pressed](const QAction* action) {
        return action->isEnabled() && action->shortcuts().contains(pressed);
    });
}

void CInPlaceTextEdit::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        Finish();
        return;
    }
    QPlainTextEdit::keyPressEvent(e);
}

void CInPlaceTextEdit::focusOutEvent(QFocusEvent* e)
{
    QPlainTextEdit::focusOutEvent(e);
    Finish();
}

void CInPlaceTextEdit::Finish()
{
    if (m_bFinished)
        return;
    m_bFinished = true;
    emit finished();
}
