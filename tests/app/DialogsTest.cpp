// The property, text and animation dialogs driven through their controls:
// what OK writes into the model object, that Cancel writes nothing, the
// validation messages, the owner-drawn lists, and which dialog opens for
// which shape. The colour dialog is answered as a user would; font choices
// come from a scripted picker. Each dialog is also photographed for a
// person to look at.
#include "app/QtUserChoices.h"
#include "app/dialogs/AnimationsDlg.h"
#include "app/dialogs/DialogSupport.h"
#include "app/dialogs/Dialogs.h"
#include "app/dialogs/LineCombos.h"
#include "app/dialogs/LinePropsDlg.h"
#include "app/dialogs/MovePropsDlg.h"
#include "app/dialogs/RectPropsDlg.h"
#include "app/dialogs/ShapePropsDlg.h"
#include "app/dialogs/SpinButton.h"
#include "app/dialogs/TextPropsDlg.h"
#include "editing/EditingClasses.h"
#include "model/SvgAnimation.h"
#include "model/SvgElement.h"
#include "model/kvFont.h"
#include "support/RecordingDC.h"
#include "platform/qt/QtDC.h"
#include "platform/qt/QtDCConvert.h"
#include "shapes/SvgLine.h"
#include "shapes/SvgShapeRect.h"
#include "shapes/SvgShapeText.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionViewItem>
#include <QTableWidget>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>

namespace {

// --- scripted choices ------------------------------------------------------

bool ScriptedFont(LOGFONT& font, int& tenths, COLORREF& colour)
{
    // No window opens for the font choice, so tests that click the font button need no
    // OnNextModal. The values can be told apart later: a negative height is a character height in
    // pixels, so -19 has to show as pixel size 19, and 145 tenths comes back from the font as size
    // 14.
    font.SetFaceName("Courier New");
    font.lfHeight = -19;
    font.lfWeight = FW_BOLD;
    tenths = 145;
    colour = RGB(1, 2, 3);
    return true;
}

// --- finding and driving controls -------------------------------------------

template <typename Widget>
Widget* Control(QWidget& dialog, int id)
{
    // The lookup goes by object name, which is the control's numeric id written as text, and by
    // widget type: asking for the wrong class finds nothing. A miss is only recorded as a failure
    // here and the null pointer is still returned, so callers that use it at once stop right
    // there.
    Widget* control = dialog.findChild<Widget*>(QString::number(id));
    EXPECT_NE(control, nullptr) << "control " << id;
    return control;
}

// The button's handlers run before this returns. If a handler opens a modal window, the call does
// not come back until that window closes, so its answer must be armed with OnNextModal beforehand.
void Click(QWidget& dialog, int id)
{
    Control<QAbstractButton>(dialog, id)->click();
}

// Replaces the whole content of the box. This raises textChanged but not textEdited, so it acts
// like a change by code and not like single key presses.
void Type(QWidget& dialog, int id, const QString& text)
{
    Control<QLineEdit>(dialog, id)->setText(text);
}

// Runs act on the next modal window that opens after the ones open now
// (a dialog run with exec, a message box), from inside its event loop.
void OnNextModal(std::function<void(QWidget&)> act)
{
    // Remembered so that the polling does not act on a modal window that is already open. It is
    // null when the dialog under test was opened with show, and then the first modal window to
    // appear counts.
    QWidget* before = QApplication::activeModalWidget();
    // The timer has no owner and goes on polling until a new modal window appears. Each call must
    // therefore be followed by a step that opens one.
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, before, act = std::move(act)] {
        QWidget* now = QApplication::activeModalWidget();
        if (!now || now == before)
            return;
        // Stopped before act runs, because act may open an event loop of its own in which the
        // timer would fire again and run act twice. deleteLater puts the deletion off, so the
        // lambda and the act it holds stay alive while they are running.
        timer->stop();
        timer->deleteLater();
        act(*now);
    });
    timer->start();
}

// Clicks the dialog's OK expecting a validation message; returns its text.
QString OkExpectingMessage(QDialog& dialog)
{
    // Stays empty if the window that opens is not a message box, so the caller's comparison with
    // the expected text fails.
    QString text;
    OnNextModal([&text](QWidget& box) {
        if (auto* message = qobject_cast<QMessageBox*>(&box))
            text = message->text();
        // Any dialog is closed here, not just a message box. Otherwise the event loop inside Click
        // would never end and the test would hang.
        static_cast<QDialog&>(box).accept();
    });
    // Returns once the box has been closed, so text is filled in by the time it is returned and
    // capturing it by reference is valid.
    Click(dialog, IDOK);
    return text;
}

// Clicks the colour button id and answers the colour dialog with choice, or
// cancels it for none; returns the colour the dialog opened on.
std::optional<COLORREF> AnswerColourDialog(QWidget& dialog, int id, std::optional<COLORREF> choice)
{
    // Stays empty if something other than a colour dialog opens, and an empty value equals no
    // expected colour.
    std::optional<COLORREF> opened;
    OnNextModal([&opened, choice](QWidget& window) {
        auto* colours = qobject_cast<QColorDialog*>(&window);
        if (!colours) {
            // An unexpected dialog is still closed, so that the click that opened it can return.
            static_cast<QDialog&>(window).reject();
            return;
        }
        // Read before the choice is set, since this is the colour the dialog was opened with.
        const QColor current = colours->currentColor();
        opened = RGB(current.red(), current.green(), current.blue());
        if (choice) {
            // Accepting takes the dialog's current colour as the chosen one, so the colour has to
            // be set first.
            colours->setCurrentColor(ToQColor(*choice));
            colours->accept();
        } else {
            colours->reject();
        }
    });
    Click(dialog, id);
    return opened;
}

// Both halves are needed. A refused OK leaves the dialog visible, and a cancelled dialog is hidden
// too but has the result Rejected.
bool EndedWithOk(const QDialog& dialog)
{
    return !dialog.isVisible() && dialog.result() == QDialog::Accepted;
}

// Renders the widget itself and not the screen, so it works without a display. The folder is
// created if needed, and a picture that cannot be saved fails the test.
void Photograph(QWidget& widget, const char* name)
{
    const QString dir = QStringLiteral(DRAVIK_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    EXPECT_TRUE(widget.grab().save(dir + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png")));
}

// --- model objects ----------------------------------------------------------

// Counts what the Shape Properties dialog hands to the shape.
class CSpyShape : public CSvgShape {
public:
    // Counts the call and then passes it on, so a test can check both how often the pen was handed
    // over and what the shape holds afterwards. Changes made directly through GetPen, as the tests
    // do for setup, are not counted.
    void SetPenStyle(const kvPen& pen) override
    {
        ++penCalls;
        CSvgShape::SetPenStyle(pen);
    }
    void SetBrushStyle(const kvBrush& brush) override
    {
        ++brushCalls;
        CSvgShape::SetBrushStyle(brush);
    }
    int penCalls { 0 };
    int brushCalls { 0 };
};

// An element with a shape in it, for dialogs that are given the shape but also edit the hyperlink,
// which is held by the element. The shape is told the address of the element member, so an
// ElementWith has to stay where it was built.
struct ElementWith {
    explicit ElementWith(std::unique_ptr<CSvgShape> shape, const char* hyperlink = "")
    {
        // Comes before the move, after which shape is null.
        shape->SetOwner(&element);
        element.SetShape(std::move(shape));
        element.SetHyperlink(hyperlink);
    }
    // The cast is unchecked: the caller must name the class the element was built with, or a base
    // of it.
    template <typename Shape>
    Shape& Get() { return *static_cast<Shape*>(element.GetShape()); }
    CSvgElement element;
};

// The font picker is set through a free function and so outlives a single test. Installing it
// before each test and taking it out afterwards keeps the script from reaching code outside this
// fixture.
class DialogsTest : public testing::Test {
protected:
    void SetUp() override
    {
        SetFontPicker(ScriptedFont);
    }
    void TearDown() override
    {
        SetFontPicker(nullptr);
    }
};

// --- Shape Properties --------------------------------------------------------

TEST_F(DialogsTest, ShapePropertiesShowsTheShapeAndChangesOnlyWhatChanged)
{
    // The values differ from the defaults, so a dialog that ignored the shape would show something
    // else. They are set before the element takes the shape over.
    auto spy = std::make_unique<CSpyShape>();
    spy->GetPen()->SetWidth(3);
    spy->GetPen()->SetStyle(PS_DOT);
    spy->GetPen()->SetColour(RGB(10, 20, 30));
    ElementWith item(std::move(spy), "old.html");
    // The local pointer is empty after the move, so the shape is fetched back from the element.
    // This one shape is used by all the blocks below, and each starts from what the previous one
    // stored.
    CSpyShape& shape = item.Get<CSpyShape>();

    {
        // A new hyperlink alone leaves pen and brush alone.
        CShapePropsDlg dialog(shape, nullptr);
        // Opened with show and not exec, so control comes back at once and the test can work the
        // controls in plain order. The later check that the dialog is no longer visible also
        // depends on it having been shown.
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), "Shape Properties");
        // The entry's index is the stored width, for widths 0 to 6.
        EXPECT_EQ(Control<QComboBox>(dialog, IDC_LINE_WIDTH)->currentIndex(), 3);
        EXPECT_EQ(Control<QComboBox>(dialog, IDC_LINE_STYLE)->currentIndex(), PS_DOT);
        EXPECT_EQ(Control<QLineEdit>(dialog, IDC_HYPERLINK)->text(), "old.html");
        EXPECT_FALSE(Control<QCheckBox>(dialog, IDC_NO_FILL)->isChecked());
        Type(dialog, IDC_HYPERLINK, "new.html");
        Click(dialog, IDOK);
        EXPECT_TRUE(EndedWithOk(dialog));
        EXPECT_EQ(item.element.GetHyperlink(), "new.html");
        // OK was pressed, yet neither setter was called: the dialog hands over a pen or brush only
        // when the user changed something in it.
        EXPECT_EQ(shape.penCalls, 0);
        EXPECT_EQ(shape.brushCalls, 0);
    }
    {
        // The 12-pixel sample stores width 6; the colour stays.
        CShapePropsDlg dialog(shape, nullptr);
        dialog.show();
        Control<QComboBox>(dialog, IDC_LINE_WIDTH)->setCurrentIndex(6);
        Click(dialog, IDOK);
        // The counters are not reset between the blocks. This is the one pen call so far, and the
        // next block still expects 1 after changing only the brush.
        EXPECT_EQ(shape.penCalls, 1);
        EXPECT_EQ(shape.brushCalls, 0);
        EXPECT_EQ(shape.GetPen()->GetWidth(), 6);
        EXPECT_EQ(shape.GetPen()->GetStyle(), PS_DOT);
        EXPECT_EQ(shape.GetPen()->GetColour(), RGB(10, 20, 30));
    }
    {
        // No Fill clicked is a brush change; a cancelled colour is none.
        CShapePropsDlg dialog(shape, nullptr);
        dialog.show();
        // The returned colour is the one the pen was given at the start, which shows that the
        // colour dialog opens on the stored colour.
        EXPECT_EQ(AnswerColourDialog(dialog, IDC_LINE_COLOUR, std::nullopt), RGB(10, 20, 30));
        Click(dialog, IDC_NO_FILL);
        Click(dialog, IDOK);
        EXPECT_EQ(shape.penCalls, 1);
        EXPECT_EQ(shape.brushCalls, 1);
        EXPECT_FALSE(shape.GetBrush()->IsFilled());
        // Switching the fill off keeps the brush colour, so the next block finds the colour dialog
        // opening on white.
        EXPECT_EQ(shape.GetBrush()->GetColour(), RGB(255, 255, 255));
    }
    {
        // A fill colour unchecks No Fill: the shape is filled with it.
        CShapePropsDlg dialog(shape, nullptr);
        dialog.show();
        // Checked because the previous block stored an unfilled brush.
        EXPECT_TRUE(Control<QCheckBox>(dialog, IDC_NO_FILL)->isChecked());
        EXPECT_EQ(AnswerColourDialog(dialog, IDC_FILL_COLOUR, RGB(0, 200, 0)), RGB(255, 255, 255));
        EXPECT_FALSE(Control<QCheckBox>(dialog, IDC_NO_FILL)->isChecked());
        AnswerColourDialog(dialog, IDC_LINE_COLOUR, RGB(200, 0, 0));
        Click(dialog, IDOK);
        EXPECT_TRUE(shape.GetBrush()->IsFilled());
        EXPECT_EQ(shape.GetBrush()->GetColour(), RGB(0, 200, 0));
        EXPECT_EQ(shape.GetPen()->GetColour(), RGB(200, 0, 0));
        // The width comes from the second block. Changing only the line colour must hand over a
        // pen that keeps the other values.
        EXPECT_EQ(shape.GetPen()->GetWidth(), 6);
    }
}

// Touches the pen, the brush and the hyperlink before cancelling, so that a value written early,
// before OK, would be noticed.
TEST_F(DialogsTest, ShapePropertiesCancelWritesNothing)
{
    ElementWith item(std::make_unique<CSpyShape>(), "keep.html");
    CSpyShape& shape = item.Get<CSpyShape>();
    CShapePropsDlg dialog(shape, nullptr);
    dialog.show();
    AnswerColourDialog(dialog, IDC_LINE_COLOUR, RGB(1, 1, 1));
    AnswerColourDialog(dialog, IDC_FILL_COLOUR, RGB(1, 1, 1));
    Click(dialog, IDC_NO_FILL);
    Control<QComboBox>(dialog, IDC_LINE_WIDTH)->setCurrentIndex(5);
    Type(dialog, IDC_HYPERLINK, "changed");
    Click(dialog, IDCANCEL);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // Neither counter can go below zero, so a sum of 0 means that both are 0.
    EXPECT_EQ(shape.penCalls + shape.brushCalls, 0);
    EXPECT_EQ(item.element.GetHyperlink(), "keep.html");
    EXPECT_EQ(shape.GetPen()->GetWidth(), 1);
}

// The width list ends at 6 and the style list at 4, so width 9 and PS_NULL, which is 5, have no
// entry. Nothing is selected then, and the index -1 must not be taken for a new width or style
// when OK is pressed.
TEST_F(DialogsTest, AStoredWidthOutsideTheListIsKeptWhenTheListIsUntouched)
{
    ElementWith item(std::make_unique<CSpyShape>());
    CSpyShape& shape = item.Get<CSpyShape>();
    shape.GetPen()->SetWidth(9);
    shape.GetPen()->SetStyle(PS_NULL);
    CShapePropsDlg dialog(shape, nullptr);
    dialog.show();
    EXPECT_EQ(Control<QComboBox>(dialog, IDC_LINE_WIDTH)->currentIndex(), -1);
    Click(dialog, IDOK);
    EXPECT_EQ(shape.penCalls, 0);
    EXPECT_EQ(shape.GetPen()->GetWidth(), 9);
    EXPECT_EQ(shape.GetPen()->GetStyle(), PS_NULL);
}

// --- Rectangle Properties ----------------------------------------------------

TEST_F(DialogsTest, RectanglePropertiesWritesPenBrushRadiiAndHyperlink)
{
    ElementWith item(std::make_unique<CSvgShapeRect>());
    CSvgShapeRect& rect = item.Get<CSvgShapeRect>();
    // Two different radii, so that mixing up the horizontal and the vertical one would show.
    rect.SetCornerRadii(4, 7);
    // Starts unfilled, so that choosing a fill colour below has a check mark to remove.
    rect.GetBrush()->SetFilled(false);
    CRectPropsDlg dialog(rect, nullptr);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Rectangle Properties");
    EXPECT_EQ(Control<QPushButton>(dialog, IDC_FILL_COLOUR)->text(), "Fill Color...");
    EXPECT_EQ(Control<QLineEdit>(dialog, IDC_RADIUS_X)->text(), "4");
    EXPECT_EQ(Control<QLineEdit>(dialog, IDC_RADIUS_Y)->text(), "7");
    EXPECT_TRUE(Control<QCheckBox>(dialog, IDC_NO_FILL)->isChecked());

    AnswerColourDialog(dialog, IDC_FILL_COLOUR, RGB(0, 0, 255));
    EXPECT_FALSE(Control<QCheckBox>(dialog, IDC_NO_FILL)->isChecked());
    // Entry 0 is the one without a line and stores width 0.
    Control<QComboBox>(dialog, IDC_LINE_WIDTH)->setCurrentIndex(0);
    Control<QComboBox>(dialog, IDC_LINE_STYLE)->setCurrentIndex(PS_DASHDOTDOT);
    // Blanks around the number are accepted: " 500 " is read as 500. The other radius is left
    // alone and must still be 7 after OK.
    Type(dialog, IDC_RADIUS_X, " 500 ");
    Type(dialog, IDC_HYPERLINK, "r.html");
    // Taken before OK, which hides the dialog.
    Photograph(dialog, "rectangle-properties");
    Click(dialog, IDOK);

    EXPECT_TRUE(EndedWithOk(dialog));
    EXPECT_EQ(rect.GetCornerRadii(), (CSize { 500, 7 }));
    EXPECT_TRUE(rect.GetBrush()->IsFilled());
    EXPECT_EQ(rect.GetBrush()->GetColour(), RGB(0, 0, 255));
    EXPECT_EQ(rect.GetPen()->GetWidth(), 0);
    EXPECT_EQ(rect.GetPen()->GetStyle(), PS_DASHDOTDOT);
    EXPECT_EQ(item.element.GetHyperlink(), "r.html");
}

TEST_F(DialogsTest, RectangleRadiiAreCheckedAndTheSpinArrowsStopAt24)
{
    ElementWith item(std::make_unique<CSvgShapeRect>());
    CSvgShapeRect& rect = item.Get<CSvgShapeRect>();
    CRectPropsDlg dialog(rect, nullptr);
    dialog.show();

    auto* spin = Control<CSpinButton>(dialog, IDC_RADIUS_X_SPIN);
    // The first step goes from 23 to 24 and the second changes nothing. The arrows stop at 24
    // although up to 999 can be typed.
    Type(dialog, IDC_RADIUS_X, "23");
    spin->Step(1);
    spin->Step(1);
    EXPECT_EQ(Control<QLineEdit>(dialog, IDC_RADIUS_X)->text(), "24");
    Type(dialog, IDC_RADIUS_X, "1");
    // The same at the lower end: 1 becomes 0 and then stays 0.
    spin->Step(-1);
    spin->Step(-1);
    EXPECT_EQ(Control<QLineEdit>(dialog, IDC_RADIUS_X)->text(), "0");
    // The Up key in the box steps too.
    QTest::keyClick(Control<QLineEdit>(dialog, IDC_RADIUS_Y), Qt::Key_Up);
    // The box started at 0, the radius of a new rectangle.
    EXPECT_EQ(Control<QLineEdit>(dialog, IDC_RADIUS_Y)->text(), "1");

    // Two kinds of refusal. 1000 and -1 are integers outside the range, while 12abc and an empty
    // box are not integers at all. 99999999999 does not fit in an int and gets the second message,
    // not the one about the range.
    const struct {
        const char* x;
        const char* y;
        const char* message;
    } bad[] = {
        { "1000", "0", "Please enter an integer between 0 and 999." },
        { "-1", "0", "Please enter an integer between 0 and 999." },
        { "12abc", "0", "Please enter an integer." },
        { "", "0", "Please enter an integer." },
        { "5", "99999999999", "Please enter an integer." },
    };
    // One dialog serves for all the rows, since a refused OK leaves it open for another try.
    for (const auto& c : bad) {
        Type(dialog, IDC_RADIUS_X, c.x);
        Type(dialog, IDC_RADIUS_Y, c.y);
        EXPECT_EQ(OkExpectingMessage(dialog), c.message) << c.x << " " << c.y;
        EXPECT_TRUE(dialog.isVisible());
    }
    // The last row had a valid 5 for the horizontal radius and a bad vertical one, yet nothing was
    // stored. Both boxes have to be checked before either value is written.
    EXPECT_EQ(rect.GetCornerRadii(), (CSize { 0, 0 }));
    // The upper limit itself is allowed.
    Type(dialog, IDC_RADIUS_X, "999");
    Type(dialog, IDC_RADIUS_Y, "0");
    Click(dialog, IDOK);
    EXPECT_TRUE(EndedWithOk(dialog));
    EXPECT_EQ(rect.GetCornerRadii(), (CSize { 999, 0 }));
}

TEST_F(DialogsTest, RectanglePropertiesCancelWritesNothing)
{
    ElementWith item(std::make_unique<CSvgShapeRect>(), "a");
    CSvgShapeRect& rect = item.Get<CSvgShapeRect>();
    CRectPropsDlg dialog(rect, nullptr);
    dialog.show();
    AnswerColourDialog(dialog, IDC_LINE_COLOUR, RGB(9, 9, 9));
    Click(dialog, IDC_NO_FILL);
    Type(dialog, IDC_RADIUS_X, "12");
    Type(dialog, IDC_HYPERLINK, "b");
    Click(dialog, IDCANCEL);
    EXPECT_EQ(rect.GetCornerRadii(), (CSize { 0, 0 }));
    // 0 is black, the colour of a new pen.
    EXPECT_EQ(rect.GetPen()->GetColour(), 0u);
    EXPECT_TRUE(rect.GetBrush()->IsFilled());
    EXPECT_EQ(item.element.GetHyperlink(), "a");
}

// --- Line Properties ---------------------------------------------------------

TEST_F(DialogsTest, LinePropertiesEditsArrowsPenBrushAndHyperlink)
{
    // The shape comes from CreateElement here, and the cast below relies on kindLine giving a
    // CSvgShapeLine.
    auto line = CreateElement(kindLine);
    auto& shape = *static_cast<CSvgShapeLine*>(line->GetShape());
    shape.SetArrowMode(arrowAtStart);
    shape.SetArrowStyle(arrowDiamond);
    CLinePropsDlg dialog(shape, nullptr);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Line Properties");
    auto* arrows = Control<QComboBox>(dialog, IDC_ARROWS);
    // An assertion that ends the test, because the lines below reach into the entries by index.
    ASSERT_EQ(arrows->count(), 4);
    EXPECT_EQ(arrows->itemText(0), "none");
    EXPECT_EQ(arrows->itemText(1), QString(23, u'-') + u'>');
    EXPECT_EQ(arrows->itemText(2), u'<' + QString(22, u'-'));
    EXPECT_EQ(arrows->itemText(3), u'<' + QString(21, u'-') + u'>');
    // The entry's index is the arrow mode itself, so the order of the list must follow the values
    // of the arrow modes.
    EXPECT_EQ(arrows->currentIndex(), arrowAtStart);
    EXPECT_TRUE(Control<QRadioButton>(dialog, IDC_ARROW_DIAMOND)->isChecked());

    arrows->setCurrentIndex(arrowBoth);
    // The arrow styles are radio buttons, so picking this one releases the diamond.
    Click(dialog, IDC_ARROW_BLADES);
    Control<QComboBox>(dialog, IDC_LINE_WIDTH)->setCurrentIndex(4);
    EXPECT_EQ(AnswerColourDialog(dialog, IDC_LINE_COLOUR, RGB(255, 0, 0)), 0u);
    Click(dialog, IDC_NO_FILL);
    Type(dialog, IDC_HYPERLINK, "l.html");
    Photograph(dialog, "line-properties");
    Click(dialog, IDOK);

    EXPECT_TRUE(EndedWithOk(dialog));
    EXPECT_EQ(shape.GetArrowMode(), arrowBoth);
    EXPECT_EQ(shape.GetArrowStyle(), arrowBlades);
    EXPECT_EQ(shape.GetPen()->GetWidth(), 4);
    EXPECT_EQ(shape.GetPen()->GetColour(), RGB(255, 0, 0));
    EXPECT_FALSE(shape.GetBrush()->IsFilled());
    // The brush of a new line is black, unlike the white one of the plain shape above, and No Fill
    // leaves that colour as it was.
    EXPECT_EQ(shape.GetBrush()->GetColour(), 0u);
    EXPECT_EQ(line->GetHyperlink(), "l.html");
}

TEST_F(DialogsTest, LinePropertiesCancelWritesNothing)
{
    auto line = CreateElement(kindLine);
    auto& shape = *static_cast<CSvgShapeLine*>(line->GetShape());
    CLinePropsDlg dialog(shape, nullptr);
    dialog.show();
    Control<QComboBox>(dialog, IDC_ARROWS)->setCurrentIndex(arrowAtEnd);
    Click(dialog, IDC_ARROW_CROWSFOOT);
    Click(dialog, IDC_NO_FILL);
    Click(dialog, IDCANCEL);
    // These are the values CreateElement gave the line, as nothing was set on it before the dialog
    // opened.
    EXPECT_EQ(shape.GetArrowMode(), arrowNone);
    EXPECT_EQ(shape.GetArrowStyle(), arrowBlock);
    EXPECT_TRUE(shape.GetBrush()->IsFilled());
}

// --- Text Properties ---------------------------------------------------------

TEST_F(DialogsTest, TextPropertiesEditsTextJustificationAndAlignment)
{
    // The text stands alone, without an element around it: this dialog edits the text shape only
    // and has no hyperlink.
    CSvgShapeText text;
    text.SetTextString("A & B\r\nsecond\r\n");
    text.SetJustify(CSvgShapeText::justifyRight);
    text.SetVAlign(CSvgShapeText::alignBottom);
    CTextPropsDlg dialog(text, nullptr);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Text Properties");
    auto* edit = Control<QPlainTextEdit>(dialog, IDC_TEXT);
    // The shape separates lines with a carriage return and a line feed, the edit box with a line
    // feed alone. The ampersand and the line break at the end must come through unchanged.
    EXPECT_EQ(edit->toPlainText(), "A & B\nsecond\n");
    EXPECT_EQ(edit->font().family(), CQtDC::ToQFont(text.GetFont()->GetCreatedFont()).family());
    EXPECT_TRUE(Control<QRadioButton>(dialog, IDC_JUSTIFY_RIGHT)->isChecked());
    EXPECT_TRUE(Control<QRadioButton>(dialog, IDC_ALIGN_BOTTOM)->isChecked());

    // The no-break space matters: toPlainText turns it into an ordinary space, so a dialog that
    // read the box that way would change the text.
    edit->setPlainText(QString::fromUtf8("one\u00A0two\nthree"));
    Click(dialog, IDC_JUSTIFY_LEFT);
    Click(dialog, IDC_ALIGN_MIDDLE);
    Photograph(dialog, "text-properties");
    Click(dialog, IDOK);

    EXPECT_TRUE(EndedWithOk(dialog));
    // The line break is stored as a carriage return and line feed again, and the no-break space is
    // still there.
    EXPECT_EQ(text.GetTextString(), "one\u00A0two\r\nthree");
    EXPECT_EQ(text.GetLines().size(), 2u);
    EXPECT_EQ(text.GetJustify(), CSvgShapeText::justifyLeft);
    EXPECT_EQ(text.GetVAlign(), CSvgShapeText::alignMiddle);
}

TEST_F(DialogsTest, TextPropertiesFontChangesAtOnceAndCancelKeepsIt)
{
    CSvgShapeText text;
    text.SetTextString("keep");
    CTextPropsDlg dialog(text, nullptr);
    dialog.show();
    auto* edit = Control<QPlainTextEdit>(dialog, IDC_TEXT);
    // Typed before the font is chosen and never confirmed, so that Cancel has a text change to
    // drop.
    edit->setPlainText("changed");
    Click(dialog, IDC_FONT);
    // The shape has the font at once, and the box shows it.
    EXPECT_EQ(text.GetFont()->GetLogFont().FaceName(), "Courier New");
    // 145 tenths are 14.5, and the size is held as a whole number without the fraction.
    EXPECT_EQ(text.GetFont()->GetSize(), 14);
    EXPECT_EQ(text.GetFont()->GetColour(), RGB(1, 2, 3));
    const QFont shown = CQtDC::ToQFont(text.GetFont()->GetCreatedFont());
    EXPECT_EQ(edit->font().family(), shown.family());
    EXPECT_EQ(edit->font().pixelSize(), 19);
    EXPECT_EQ(edit->font().weight(), QFont::Bold);
    Click(dialog, IDCANCEL);
    // Cancel drops the text but cannot take the font back, since that was written when it was
    // picked.
    EXPECT_EQ(text.GetTextString(), "keep");
    EXPECT_EQ(text.GetJustify(), CSvgShapeText::justifyCentre);
    EXPECT_EQ(text.GetFont()->GetSize(), 14);
}

// --- Edit Move Properties ----------------------------------------------------

TEST_F(DialogsTest, MovePropertiesShowsTheRepeatsAsTheAnimationHasThem)
{
    // -1 stands for repeating without end; the count then shows 0 and its box is disabled. Another
    // negative value such as -7 is not taken for it: it shows as a count of 0 with the box
    // enabled.
    const struct {
        int repeat;
        const char* count;
        bool indefinitely;
    } cases[] = { { -1, "0", true }, { 0, "0", false }, { 3, "3", false }, { -7, "0", false } };
    for (const auto& c : cases) {
        CSvgAnimation animation;
        animation.m_nRepeat = c.repeat;
        CMovePropsDlg dialog(animation, nullptr);
        dialog.show();
        EXPECT_EQ(Control<QLineEdit>(dialog, IDC_MOVE_REPEATS)->text(), c.count) << c.repeat;
        EXPECT_EQ(Control<QCheckBox>(dialog, IDC_MOVE_INDEFINITELY)->isChecked(), c.indefinitely) << c.repeat;
        EXPECT_EQ(Control<QLineEdit>(dialog, IDC_MOVE_REPEATS)->isEnabled(), !c.indefinitely) << c.repeat;
    }
}

TEST_F(DialogsTest, MovePropertiesWritesEveryFieldOnOk)
{
    CSvgAnimation animation;
    CMovePropsDlg dialog(animation, nullptr);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Edit Move Properties");
    // A new animation moves from where the element is drawn.
    EXPECT_TRUE(Control<QRadioButton>(dialog, IDC_MOVE_FROM_CURRENT)->isChecked());
    // These are the defaults of a new animation, shown without padding or extra decimals.
    EXPECT_EQ(Control<QLineEdit>(dialog, IDC_MOVE_DURATION)->text(), "5");
    EXPECT_EQ(Control<QLineEdit>(dialog, IDC_MOVE_START)->text(), "0");
    EXPECT_TRUE(Control<QCheckBox>(dialog, IDC_MOVE_FREEZE)->isChecked());

    Type(dialog, IDC_MOVE_HORIZONTAL, "30");
    Type(dialog, IDC_MOVE_VERTICAL, "-20");
    Type(dialog, IDC_MOVE_START, "1.25");
    // Three decimals, so rounding to the two that the animation list shows would be noticed below.
    Type(dialog, IDC_MOVE_DURATION, "123.456");
    Click(dialog, IDC_MOVE_TO_CURRENT);
    Click(dialog, IDC_MOVE_FREEZE);
    // A new animation repeats indefinitely, so this click removes the check mark and opens the
    // count box. Without it the count typed below would not be read.
    Click(dialog, IDC_MOVE_INDEFINITELY);
    EXPECT_TRUE(Control<QLineEdit>(dialog, IDC_MOVE_REPEATS)->isEnabled());
    Type(dialog, IDC_MOVE_REPEATS, "4");
    Photograph(dialog, "edit-move-properties");
    Click(dialog, IDOK);

    EXPECT_TRUE(EndedWithOk(dialog));
    EXPECT_EQ(animation.m_nDx, 30);
    EXPECT_EQ(animation.m_nDy, -20);
    EXPECT_EQ(animation.m_dBegin, 1.25);
    EXPECT_EQ(animation.m_dDuration, 123.456);
    EXPECT_EQ(animation.m_bFromCurrent, 0);
    EXPECT_EQ(animation.m_bFreeze, 0);
    EXPECT_EQ(animation.m_nRepeat, 4);
    // Moving to the current place makes the offset the start of the path and the element's own
    // place, 0,0, its end.
    EXPECT_EQ(animation.GetPathText(), "path='M30,-20 L0,0'");
}

TEST_F(DialogsTest, MovePropertiesChecksNumbersAndCancelWritesNothing)
{
    CSvgAnimation animation;
    // 0.1 has no exact binary form, so showing it with too many digits would give a long tail and
    // not the plain 0.1 expected below.
    animation.m_dBegin = 0.1;
    CMovePropsDlg dialog(animation, nullptr);
    dialog.show();
    EXPECT_EQ(Control<QLineEdit>(dialog, IDC_MOVE_START)->text(), "0.1");
    // The word inf is accepted by common number parsers as infinity, so it needs refusing
    // explicitly. 1.5 is a number but not an integer, which is what the distances take.
    const struct {
        int id;
        const char* text;
        const char* message;
    } bad[] = {
        { IDC_MOVE_DURATION, "five", "Please enter a number." },
        { IDC_MOVE_DURATION, "inf", "Please enter a number." },
        { IDC_MOVE_START, "", "Please enter a number." },
        { IDC_MOVE_HORIZONTAL, "1.5", "Please enter an integer." },
        { IDC_MOVE_VERTICAL, "x", "Please enter an integer." },
    };
    // Each row gets a fresh animation and dialog. The other boxes then hold valid defaults, and
    // the message can only come from the box that was typed into.
    for (const auto& c : bad) {
        CSvgAnimation scratch;
        CMovePropsDlg check(scratch, nullptr);
        check.show();
        Type(check, c.id, c.text);
        EXPECT_EQ(OkExpectingMessage(check), c.message) << c.text;
        EXPECT_TRUE(check.isVisible());
    }
    // While it repeats indefinitely the count is not read.
    Type(dialog, IDC_MOVE_REPEATS, "junk");
    Type(dialog, IDC_MOVE_HORIZONTAL, "77");
    Click(dialog, IDCANCEL);
    EXPECT_EQ(animation.m_nDx, 0);
    EXPECT_EQ(animation.m_dBegin, 0.1);
    CMovePropsDlg again(animation, nullptr);
    again.show();
    Type(again, IDC_MOVE_REPEATS, "junk");
    Click(again, IDOK);
    EXPECT_TRUE(EndedWithOk(again));
    // Still repeating without end: the unreadable count neither stopped OK nor replaced the value.
    EXPECT_EQ(animation.m_nRepeat, -1);
}

// --- Edit Animations ---------------------------------------------------------

CSvgAnimation* Add(CSvgAnimationList& list, double begin, double duration, int repeat)
{
    // Appends an animation to the list and returns a pointer to it. The list owns it, so the
    // pointer is good only while the animation stays in the list.
    auto animation = std::make_unique<CSvgAnimation>();
    animation->m_dBegin = begin;
    animation->m_dDuration = duration;
    animation->m_nRepeat = repeat;
    // Taken before the move, which empties the unique pointer.
    CSvgAnimation* added = animation.get();
    list.Add(std::move(animation));
    return added;
}

// Each cell of the row must have an item, as the pointer is used without a check.
QStringList RowTexts(const QTableWidget& table, int row)
{
    QStringList texts;
    for (int column = 0; column < table.columnCount(); ++column)
        texts << table.item(row, column)->text();
    return texts;
}

// The three animations cover the three forms of the repeat column: without end, none, and a count.
TEST_F(DialogsTest, AnimationsListShowsOneRowPerAnimation)
{
    CSvgAnimationList list;
    Add(list, 0, 5, -1);
    Add(list, 12.5, 123.456, 0);
    Add(list, 1, 2, 3);
    CAnimationsDlg dialog(list, nullptr);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Edit Animations");
    auto* table = Control<QTableWidget>(dialog, IDC_ANIMATION_LIST);
    ASSERT_EQ(table->columnCount(), 4);
    const char* headers[] = { "Animations", "Start Time", "Duration", "Repeat" };
    for (int column = 0; column < 4; ++column)
        EXPECT_EQ(table->horizontalHeaderItem(column)->text(), headers[column]);
    EXPECT_TRUE(table->showGrid());
    EXPECT_EQ(table->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(table->selectionMode(), QAbstractItemView::SingleSelection);
    ASSERT_EQ(table->rowCount(), 3);
    // Times have two decimals and are padded to five characters, so 5 becomes " 5.00" and 12.5
    // becomes "12.50". The width is a minimum: 123.456 gives "123.46" with six.
    EXPECT_EQ(RowTexts(*table, 0), (QStringList { "Move", " 0.00", " 5.00", "repeatCount='indefinite'" }));
    EXPECT_EQ(RowTexts(*table, 1), (QStringList { "Move", "12.50", "123.46", "" }));
    EXPECT_EQ(RowTexts(*table, 2), (QStringList { "Move", " 1.00", " 2.00", "repeatCount='3'" }));
    // The mask drops the vertical part of the alignment, which is not checked here.
    EXPECT_EQ(table->item(0, 0)->textAlignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_EQ(table->item(0, 1)->textAlignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    // The row leads back to the very object in the list, not to an equal copy. Edit and Delete
    // need this link.
    EXPECT_EQ(AnimationOfRow(*table, 1), list.GetAt(1));
    Photograph(dialog, "edit-animations");
}

TEST_F(DialogsTest, AnimationsNewEditAndDeleteActOnTheListAtOnce)
{
    CSvgAnimationList list;
    CSvgAnimation* first = Add(list, 0, 5, -1);
    CAnimationsDlg dialog(list, nullptr);
    dialog.show();
    auto* table = Control<QTableWidget>(dialog, IDC_ANIMATION_LIST);

    // New, cancelled in the Move dialog: nothing is added.
    OnNextModal([](QWidget& move) { Click(move, IDCANCEL); });
    // Does not return until the Move dialog has been cancelled, so the checks below see the final
    // state.
    Click(dialog, IDC_ANIMATION_NEW);
    EXPECT_EQ(list.GetSize(), 1);
    EXPECT_EQ(table->rowCount(), 1);

    // New with OK: appended, with a row of its own, selected.
    OnNextModal([](QWidget& move) {
        EXPECT_TRUE(Control<QRadioButton>(move, IDC_MOVE_FROM_CURRENT)->isChecked());
        Type(move, IDC_MOVE_HORIZONTAL, "100");
        Type(move, IDC_MOVE_START, "2");
        Click(move, IDOK);
    });
    Click(dialog, IDC_ANIMATION_NEW);
    ASSERT_EQ(list.GetSize(), 2);
    EXPECT_EQ(list.GetAt(1)->m_nDx, 100);
    EXPECT_EQ(list.GetAt(1)->m_bFromCurrent, 1);
    ASSERT_EQ(table->rowCount(), 2);
    EXPECT_EQ(RowTexts(*table, 1), (QStringList { "Move", " 2.00", " 5.00", "repeatCount='indefinite'" }));
    // If nothing is selected, value(0) gives an invalid index whose row is -1, so the check fails
    // without reading past the list.
    EXPECT_EQ(table->selectionModel()->selectedRows().value(0).row(), 1);

    // Edit (and a double click) change the selected row's animation.
    table->selectRow(0);
    OnNextModal([](QWidget& move) {
        Type(move, IDC_MOVE_DURATION, "7");
        Click(move, IDOK);
    });
    Click(dialog, IDC_ANIMATION_EDIT);
    // The pointer from the setup sees the new duration, so editing changes the animation in place
    // and does not replace it.
    EXPECT_EQ(first->m_dDuration, 7.0);
    EXPECT_EQ(table->item(0, 2)->text(), " 7.00");
    OnNextModal([](QWidget& move) {
        Click(move, IDC_MOVE_INDEFINITELY);
        Type(move, IDC_MOVE_REPEATS, "2");
        Click(move, IDOK);
    });
    // The rectangle is in the coordinates of the viewport, so the double click has to be sent to
    // the viewport and not to the table.
    const QRect cell = table->visualItemRect(table->item(0, 0));
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(first->m_nRepeat, 2);
    EXPECT_EQ(table->item(0, 3)->text(), "repeatCount='2'");

    // Delete takes the selected animation out of the list and its row.
    Click(dialog, IDC_ANIMATION_DELETE);
    // Row 0 was still selected from the edits, so the first animation has gone and the added one,
    // with its offset of 100, moves up. The pointer first must not be used from here on.
    ASSERT_EQ(list.GetSize(), 1);
    EXPECT_EQ(list.GetAt(0)->m_nDx, 100);
    ASSERT_EQ(table->rowCount(), 1);
    EXPECT_EQ(AnimationOfRow(*table, 0), list.GetAt(0));

    // With no row selected, Edit and Delete do nothing.
    table->clearSelection();
    // No answer is armed for these two clicks, because no window may open. A Move dialog opened
    // here would wait for a user and hang the test.
    Click(dialog, IDC_ANIMATION_EDIT);
    Click(dialog, IDC_ANIMATION_DELETE);
    EXPECT_EQ(list.GetSize(), 1);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(DialogsTest, AnimationsDialogEndsWithOkOrWithEscape)
{
    CSvgAnimationList list;
    // This time the dialog is run by the function under test and is itself the modal window, so
    // the answer must be armed before the call.
    OnNextModal([](QWidget& dialog) {
        // There is no Cancel button, in keeping with edits that reach the list at once. Escape
        // still ends the dialog, with false as the result.
        EXPECT_EQ(dialog.findChild<QPushButton*>(QString::number(IDCANCEL)), nullptr);
        Click(dialog, IDOK);
    });
    EXPECT_TRUE(RunEditAnimationsDialog(nullptr, list));
    OnNextModal([](QWidget& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
    EXPECT_FALSE(RunEditAnimationsDialog(nullptr, list));
}

// --- which dialog for which shape --------------------------------------------

TEST_F(DialogsTest, ThePropertiesCommandOpensTheDialogOfTheShapeKind)
{
    // Connectors share the dialog of lines. A text shape gets the general dialog here; its own one
    // is reached only through the Edit text command, checked after the loop.
    const struct {
        int kind;
        const char* caption;
    } cases[] = {
        { kindRect, "Rectangle Properties" }, { kindLine, "Line Properties" },
        { kindConnector, "Line Properties" }, { kindEllipse, "Shape Properties" },
        { kindText, "Shape Properties" }, { kindPolygon, "Shape Properties" },
        { kindArc, "Shape Properties" }, { kindChord, "Shape Properties" },
        { kindActor, "Shape Properties" }, { kindTerminator, "Shape Properties" },
        { kindGroup, "Shape Properties" },
    };
    for (const auto& c : cases) {
        const std::unique_ptr<CSvgElement> element = CreateElement(c.kind);
        // The dialogs get at the hyperlink through the shape's owner.
        element->GetShape()->SetOwner(element.get());
        QString caption;
        OnNextModal([&caption](QWidget& dialog) {
            caption = dialog.windowTitle();
            Click(dialog, IDOK);
        });
        EXPECT_TRUE(RunElementPropertiesDialog(nullptr, *element)) << c.kind;
        EXPECT_EQ(caption, c.caption) << c.kind;
    }
    // The Edit text command reaches the text through AcceptText.
    CSvgShapeText text;
    // The null argument means that the dialog has no parent window.
    const std::unique_ptr<CSvgShapeVisitor> visitor = MakePropertiesVisitor(nullptr);
    QString caption;
    OnNextModal([&caption](QWidget& dialog) {
        caption = dialog.windowTitle();
        Click(dialog, IDCANCEL);
    });
    // The result of the dialog comes back through the visitor, so Cancel gives false.
    EXPECT_FALSE(text.AcceptText(*visitor));
    EXPECT_EQ(caption, "Text Properties");
}

TEST_F(DialogsTest, TheEditorsQuestionsAreAnsweredWithTheseDialogs)
{
    CQtUserChoices choices;
    const std::unique_ptr<CSvgElement> rect = CreateElement(kindRect);
    CSvgShapeText text;
    // Arms the answer first and then asks, since ask returns only when the dialog has closed. By
    // then caption holds the title.
    const auto captionOf = [](const std::function<bool()>& ask) {
        QString caption;
        OnNextModal([&caption](QWidget& dialog) {
            caption = dialog.windowTitle();
            Click(dialog, IDOK);
        });
        EXPECT_TRUE(ask());
        return caption;
    };
    EXPECT_EQ(captionOf([&] { return choices.EditProperties(*rect); }), "Rectangle Properties");
    EXPECT_EQ(captionOf([&] { return choices.EditText(text); }), "Text Properties");
    EXPECT_EQ(captionOf([&] { return choices.EditAnimations(*rect->GetAnimations()); }), "Edit Animations");
}

// --- the owner-drawn lists ----------------------------------------------------

TEST_F(DialogsTest, ThicknessAndStyleEntriesAreDrawnAsSamples)
{
    CRecordingDC dc;
    // The sample line runs at half the height, (40 + 62) / 2 = 51, and keeps 20 away from either
    // side: from 20 to 100 - 20 = 80.
    DrawLineWidthItem(dc, CRect(0, 40, 100, 62), 3, true);
    // The first pen draws the frame, dark red for the selected entry. The second draws the sample,
    // and entry 3 is drawn 5 thick.
    EXPECT_EQ(dc.CallsWithPrefix("SelectPen"), (std::vector<std::string> { "SelectPen(0,3,#800000)", "SelectPen(0,5,#000080)" }));
    EXPECT_EQ(dc.CallsWithPrefix("SelectBrush"), (std::vector<std::string> { "SelectBrush(#FFFFFF)" }));
    EXPECT_NE(dc.FindCall("Rectangle(0,40,100,62)"), CRecordingDC::npos);
    EXPECT_NE(dc.FindCall("MoveTo(20,51)"), CRecordingDC::npos);
    EXPECT_NE(dc.FindCall("LineTo(80,51)"), CRecordingDC::npos);
    // One save and one restore, so the pen and brush chosen here do not stay in the context.
    EXPECT_EQ(dc.CountCalls("SaveDC"), 1u);
    EXPECT_EQ(dc.CountCalls("RestoreDC"), 1u);

    // The recorder adds each call to the earlier ones, so it is emptied before the next entry is
    // drawn.
    dc.Clear();
    DrawLineWidthItem(dc, CRect(0, 0, 100, 18), 0, false);
    // An entry that is not selected gets a white frame of the same thickness, which leaves no
    // trace of an earlier red one. Entry 0 has words in place of a sample line.
    EXPECT_EQ(dc.CallsWithPrefix("SelectPen").front(), "SelectPen(0,3,#FFFFFF)");
    EXPECT_EQ(dc.CallsWithPrefix("TextOut"), (std::vector<std::string> { "TextOut(20,2,\"No Line\")" }));
    EXPECT_EQ(dc.CountCalls("LineTo"), 0u);

    dc.Clear();
    DrawLineStyleItem(dc, CRect(0, 12, 90, 24), PS_DASHDOT, false);
    // The entry's number is used directly as the pen style, here 3, with a width of 1. The line is
    // at (12 + 24) / 2 = 18 and ends at 90 - 20 = 70.
    EXPECT_EQ(dc.CallsWithPrefix("SelectPen"), (std::vector<std::string> { "SelectPen(0,3,#FFFFFF)", "SelectPen(3,1,#000080)" }));
    EXPECT_NE(dc.FindCall("MoveTo(20,18)"), CRecordingDC::npos);
    EXPECT_NE(dc.FindCall("LineTo(70,18)"), CRecordingDC::npos);

    // One value per entry in both tables, so they must grow along with kLineWidthEntries. Each row
    // is taller than its sample is thick, for instance 40 for the sample of 12.
    const int heights[] = { 18, 18, 20, 22, 30, 33, 40 };
    const int widths[] = { 0, 2, 3, 5, 8, 10, 12 };
    for (int i = 0; i < kLineWidthEntries; ++i) {
        EXPECT_EQ(LineWidthItemHeight(i), heights[i]);
        EXPECT_EQ(LineWidthSampleWidth(i), widths[i]);
    }
}

TEST_F(DialogsTest, TheListsHoldTheirEntriesWithTheirHeights)
{
    CLineWidthCombo widths;
    widths.FillWidths(2);
    EXPECT_EQ(widths.count(), 7);
    EXPECT_EQ(widths.currentIndex(), 2);
    // Filling again replaces the entries and does not add to them. The last entry is 6, so 7
    // selects nothing.
    widths.FillWidths(7);
    EXPECT_EQ(widths.count(), 7);
    EXPECT_EQ(widths.currentIndex(), -1);

    CLineStyleCombo styles;
    // The entries are there from construction and have words. FillStyles puts entries without text
    // in their place, as the samples are drawn and not written.
    EXPECT_EQ(styles.count(), 5);
    EXPECT_EQ(styles.itemText(0), "Solid");
    styles.FillStyles(4);
    ASSERT_EQ(styles.count(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(styles.itemText(i).isEmpty());
    EXPECT_EQ(styles.currentIndex(), 4);

    QStyleOptionViewItem option;
    // The height of 10 is less than any row needs, so the right answer can only come from the
    // entry and not from the rectangle.
    option.rect = QRect(0, 0, 120, 10);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(widths.itemDelegate()->sizeHint(option, widths.model()->index(i, 0)).height(), LineWidthItemHeight(i));
    EXPECT_EQ(styles.itemDelegate()->sizeHint(option, styles.model()->index(1, 0)).height(), kLineStyleItemHeight);

    // The popups, for a person to look at.
    widths.setCurrentIndex(4);
    widths.resize(160, 24);
    widths.show();
    widths.showPopup();
    // The open list is a window of its own, so the picture is taken of the view's window and not
    // of the combo box.
    Photograph(*widths.view()->window(), "thickness-list");
    widths.hidePopup();
    styles.resize(160, 24);
    styles.show();
    styles.showPopup();
    Photograph(*styles.view()->window(), "style-list");
    styles.hidePopup();
}

// --- frames ------------------------------------------------------------------

TEST_F(DialogsTest, EachDialogHasTheSizeOfItsDialogUnits)
{
    // The dialogs below hold references to these objects. Declared first, they are destroyed last
    // and outlive the dialogs.
    ElementWith shapeItem(std::make_unique<CSvgShape>());
    ElementWith rectItem(std::make_unique<CSvgShapeRect>());
    auto line = CreateElement(kindLine);
    CSvgShapeText text;
    text.SetTextString("Text in its\r\nown font");
    CSvgAnimationList animations;
    Add(animations, 0, 5, -1);
    CSvgAnimation animation;

    // Sizes are in dialog units, not pixels. A null picture marks a dialog that is photographed in
    // its own test.
    const struct {
        std::unique_ptr<QDialog> dialog;
        int width;
        int height;
        const char* picture;
    } cases[] = {
        { std::make_unique<CShapePropsDlg>(*shapeItem.element.GetShape(), nullptr), 167, 150, "shape-properties" },
        { std::make_unique<CRectPropsDlg>(rectItem.Get<CSvgShapeRect>(), nullptr), 216, 154, nullptr },
        { std::make_unique<CLinePropsDlg>(*static_cast<CSvgShapeLine*>(line->GetShape()), nullptr), 223, 146, nullptr },
        { std::make_unique<CTextPropsDlg>(text, nullptr), 364, 218, nullptr },
        { std::make_unique<CAnimationsDlg>(animations, nullptr), 328, 127, nullptr },
        { std::make_unique<CMovePropsDlg>(animation, nullptr), 282, 132, nullptr },
    };
    for (const auto& c : cases) {
        c.dialog->show();
        // Dialog units follow the font, so the expected pixels are worked out from each dialog's
        // own font and not written down as fixed numbers.
        const QSize expected = DialogUnits::Of(c.dialog->font()).ToPixels(c.width, c.height);
        // On failure the message adds the smallest size the layout asks for, which tells whether
        // the contents no longer fit.
        EXPECT_EQ(c.dialog->size(), expected) << c.dialog->windowTitle().toStdString() << " needs "
                                              << c.dialog->minimumSizeHint().width() << "x"
                                              << c.dialog->minimumSizeHint().height();
        if (c.picture)
            Photograph(*c.dialog, c.picture);
    }
}

} // namespace

// The tests need a main of their own because a QApplication must exist before the first widget is
// made and has to outlive the last one.
int main(int argc, char** argv)
{
    // Done once, before any test can call CreateElement.
    RegisterEditingClasses();
    // Must come before QApplication, which picks its platform when it is constructed. Offscreen
    // needs no display, and a platform set by the caller is kept, for example to watch the dialogs
    // on a real screen.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // QApplication takes its own options out of argc and argv first, and the test library then
    // reads what is left.
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
