/*
 * Edits the text, font and alignment of a text shape. The two conversion functions translate line
 * ends on the way into and out of the edit box, and MakeRadioGroup builds the two alignment
 * groups. OnFont works on the shape's font directly and refreshes the display, whereas the text
 * and alignments wait in the controls until OnOK writes them.
 */
#include "app/dialogs/TextPropsDlg.h"

#include "app/dialogs/DialogSupport.h"
#include "platform/qt/QtDC.h"
#include "shapes/SvgShapeText.h"

#include <QCoreApplication>
#include <QAbstractButton>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextDocument>
#include <QVBoxLayout>

#include <utility>

// The edit box works with single line feeds, so "a\r\nb" is shown from "a\nb".
QString TextForEditing(const std::string& text)
{
    QString edited = QString::fromStdString(text);
    edited.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return edited;
}

std::string TextFromEditing(const QString& text)
{
    // The raw text keeps every character as typed (no-break spaces too);
    // only the paragraph breaks become the shape's CR LF.
    QString lines = text;
    // The order matters: the document's raw text separates paragraphs with U+2029, which first
    // becomes LF, and the second step then turns every LF into CR LF. Two paragraphs a and b end
    // as "a\r\nb".
    lines.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    lines.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return lines.toStdString();
}

namespace {

// A group of radio buttons whose ids are their values; none is checked for
// a value outside them.
QGroupBox* MakeRadioGroup(QWidget* parent, const QString& title, QButtonGroup* group,
                          std::initializer_list<std::pair<const char*, int>> buttons, int value)
{
    auto* box = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(box);
    int index = 0;
    for (const auto& [text, id] : buttons) {
        // Two numbers are in play: id is the control id given to the widget, while the group id
        // below is the position in the list. The caller's value is matched against the position,
        // so Left, Right, Centre are 0, 1, 2 and their order must not change.
        auto* radio = WithId(new QRadioButton(QCoreApplication::translate("CTextPropsDlg", text), box), id);
        group->addButton(radio, index++);
        layout->addWidget(radio);
    }
    // A negative value skips the lookup, and a positive one beyond the list finds null; either way
    // nothing is checked.
    if (QAbstractButton* current = value >= 0 ? group->button(value) : nullptr)
        current->setChecked(true);
    return box;
}

} // namespace

CTextPropsDlg::CTextPropsDlg(CSvgShapeText& text, QWidget* parent) : QDialog(parent), m_text(text)
{
    m_pEdit = WithId(new QPlainTextEdit(this), IDC_TEXT);
    m_pEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_pEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_pEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Return makes a new line; Tab moves on as in every dialog.
    m_pEdit->setTabChangesFocus(true);
    m_pEdit->setPlainText(TextForEditing(text.GetTextString()));
    // Shows the text in the shape's font from the start; OnFont calls the same method after a
    // change.
    ShowShapeFont();

    auto* font = WithId(new QPushButton(tr("Font..."), this), IDC_FONT);
    // Keeps Return from triggering the font chooser through Qt's auto-default buttons.
    font->setAutoDefault(false);
    m_pFont = font;
    ShowColourOn(m_pFont, m_text.GetFont()->GetColour());
    connect(font, &QPushButton::clicked, this, &CTextPropsDlg::OnFont);

    m_pJustify = new QButtonGroup(this);
    QGroupBox* justify = MakeRadioGroup(this, tr(" Justify "), m_pJustify,
        { { QT_TRANSLATE_NOOP("CTextPropsDlg", "Left"), IDC_JUSTIFY_LEFT }, { QT_TRANSLATE_NOOP("CTextPropsDlg", "Right"), IDC_JUSTIFY_RIGHT },
          { QT_TRANSLATE_NOOP("CTextPropsDlg", "Centre"), IDC_JUSTIFY_CENTRE } },
        text.GetJustify());
    m_pVAlign = new QButtonGroup(this);
    QGroupBox* align = MakeRadioGroup(this, tr(" Align "), m_pVAlign,
        { { QT_TRANSLATE_NOOP("CTextPropsDlg", "Top"), IDC_ALIGN_TOP }, { QT_TRANSLATE_NOOP("CTextPropsDlg", "Middle"), IDC_ALIGN_MIDDLE },
          { QT_TRANSLATE_NOOP("CTextPropsDlg", "Bottom"), IDC_ALIGN_BOTTOM } },
        text.GetVAlign());

    auto* left = new QVBoxLayout;
    auto* label = new QLabel(tr("&Text"), this);
    label->setBuddy(m_pEdit);
    left->addWidget(label);
    // The stretch factor gives the edit box all the spare height in its column.
    left->addWidget(m_pEdit, 1);

    auto* right = new QVBoxLayout;
    right->addWidget(font);
    right->addWidget(justify);
    right->addWidget(align);
    right->addStretch();
    QAbstractButton* ok = AddOkCancel(*right, *this);
    connect(ok, &QAbstractButton::clicked, this, &CTextPropsDlg::OnOK);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(right);

    SetUpDialogFrame(*this, tr("Text Properties"), 364, 218);
    // Lets the user type straight away instead of starting on whichever control comes first.
    m_pEdit->setFocus();
}

void CTextPropsDlg::ShowShapeFont()
{
    m_pEdit->setFont(CQtDC::ToQFont(m_text.GetFont()->GetCreatedFont()));
}

void CTextPropsDlg::OnFont()
{
    // When PickFont returns false, the edit box and the colour swatch are left as they are.
    if (m_text.GetFont()->PickFont()) {
        ShowShapeFont();
        ShowColourOn(m_pFont, m_text.GetFont()->GetColour());
    }
}

void CTextPropsDlg::OnOK()
{
    // toRawText is used because toPlainText would turn no-break spaces into ordinary ones.
    m_text.SetTextString(TextFromEditing(m_pEdit->document()->toRawText()));
    // checkedId() is -1 when no button is checked, which happens when the shape held a value
    // outside the group. The shape then keeps that value, and the vertical alignment is treated
    // alike.
    if (m_pJustify->checkedId() >= 0)
        m_text.SetJustify(m_pJustify->checkedId());
    if (m_pVAlign->checkedId() >= 0)
        m_text.SetVAlign(m_pVAlign->checkedId());
    accept();
}
