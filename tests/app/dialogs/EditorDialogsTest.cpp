// The dialogs as a newcomer meets them: the colour buttons of the property
// dialogs show the current colours, the Animations list shows every column
// in full, the line-style entries are tall enough to see, Save SVG says so
// and offers the drawing's name, and the splash stays with the main window
// and goes at the first click or key.
#include "editing/EditingClasses.h"
#include "app/ChildFrame.h"
#include "app/CommandIds.h"
#include "app/DravikDoc.h"
#include "app/DrawingView.h"
#include "app/FileNames.h"
#include "app/dialogs/AnimationsDlg.h"
#include "app/dialogs/DialogSupport.h"
#include "app/dialogs/Dialogs.h"
#include "app/dialogs/LineCombos.h"
#include "app/dialogs/MovePropsDlg.h"
#include "app/dialogs/PenBrushDlg.h"
#include "app/dialogs/TextPropsDlg.h"
#include "app/support/EditorHarness.h"
#include "model/SvgAnimation.h"
#include "model/SvgDocument.h"
#include "model/SvgElement.h"
#include "model/kvBrush.h"
#include "model/kvFont.h"
#include "model/kvPen.h"
#include "shapes/SvgLine.h"
#include "shapes/SvgShapeRect.h"
#include "shapes/SvgShapeText.h"

#include <QAbstractButton>
#include <QColorDialog>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>

#include <functional>

using namespace editor_harness;

namespace {

// Runs act on the next modal window that opens after the ones open now.
void OnNextModal(std::function<void(QWidget&)> act)
{
    QWidget* before = QApplication::activeModalWidget();
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, before, act = std::move(act)] {
        QWidget* now = QApplication::activeModalWidget();
        if (!now || now == before)
            return;
        timer->stop();
        timer->deleteLater();
        act(*now);
    });
    timer->start();
}

QAbstractButton* Button(QWidget& dialog, int id)
{
    return dialog.findChild<QAbstractButton*>(QString::number(id));
}

// The colour a button's swatch shows (its middle).
QColor SwatchOf(QAbstractButton* button)
{
    if (!button || button->icon().isNull())
        return {};
    const QImage swatch = button->icon().pixmap(kSwatchSize).toImage();
    return swatch.pixelColor(swatch.width() / 2, swatch.height() / 2);
}

QColor Q(COLORREF colour)
{
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

constexpr COLORREF kPen = RGB(200, 30, 40), kFill = RGB(20, 160, 60), kFont = RGB(10, 40, 220);
constexpr COLORREF kChosen = RGB(250, 200, 0);

bool PickerChoosingColour(LOGFONT&, int&, COLORREF& colour)
{
    colour = kChosen;
    return true;
}

void Style(CSvgShape& shape)
{
    shape.SetPen(std::make_unique<kvPen>(PS_SOLID, 2, kPen));
    shape.SetBrush(std::make_unique<kvBrush>(kFill));
}

} // namespace

class EditorDialogsTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    // Each colour button shows its colour as a swatch, and the colour
    // chosen as soon as it is chosen.
    void colourButtonsShowTheCurrentColours_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("button");
        QTest::addColumn<QColor>("shown");
        QTest::newRow("shape: line") << int(kindEllipse) << int(IDC_LINE_COLOUR) << Q(kPen);
        QTest::newRow("shape: fill") << int(kindEllipse) << int(IDC_FILL_COLOUR) << Q(kFill);
        QTest::newRow("rectangle: line") << int(kindRect) << int(IDC_LINE_COLOUR) << Q(kPen);
        QTest::newRow("rectangle: fill") << int(kindRect) << int(IDC_FILL_COLOUR) << Q(kFill);
        QTest::newRow("line: line") << int(kindLine) << int(IDC_LINE_COLOUR) << Q(kPen);
        QTest::newRow("line: heads") << int(kindLine) << int(IDC_FILL_COLOUR) << Q(kFill);
        QTest::newRow("text: font") << int(kindText) << int(IDC_FONT) << Q(kFont);
    }

    void colourButtonsShowTheCurrentColours()
    {
        QFETCH(int, kind);
        QFETCH(int, button);
        QFETCH(QColor, shown);
        auto element = CreateElement(kind);
        element->SetPoints(10, 10, 200, 100);
        CSvgShape& shape = *element->GetShape();
        Style(shape);
        if (auto* text = dynamic_cast<CSvgShapeText*>(&shape))
            text->GetFont()->SetColour(kFont);
        SetFontPicker(PickerChoosingColour);

        QColor before, after;
        OnNextModal([&](QWidget& dialog) {
            QAbstractButton* colour = Button(dialog, button);
            before = SwatchOf(colour);
            // The colour dialog (for the font, the scripted picker) answers
            // with another colour.
            OnNextModal([](QWidget& chooser) {
                if (auto* colours = qobject_cast<QColorDialog*>(&chooser)) {
                    colours->setCurrentColor(Q(kChosen));
                    colours->accept();
                }
            });
            if (colour)
                colour->click();
            after = SwatchOf(colour);
            static_cast<QDialog&>(dialog).reject();
        });
        if (kind == kindText)
            RunTextPropertiesDialog(nullptr, static_cast<CSvgShapeText&>(shape));
        else
            RunElementPropertiesDialog(nullptr, *element);
        SetFontPicker(nullptr);
        QCOMPARE(before, shown);
        QCOMPARE(after, Q(kChosen));
    }

    // Every column shows its header and its longest text whole, when the
    // dialog opens and after an animation with longer numbers is added.
    void animationsListShowsEveryColumnInFull()
    {
        CSvgAnimationList animations;
        for (const auto& [begin, duration, repeat] : { std::tuple { 0.0, 5.0, -1 }, std::tuple { 12.5, 123.456, 3 } }) {
            auto animation = std::make_unique<CSvgAnimation>();
            animation->m_dBegin = begin;
            animation->m_dDuration = duration;
            animation->m_nRepeat = repeat;
            animations.Add(std::move(animation));
        }
        CAnimationsDlg dialog(animations, nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* list = dialog.findChild<QTableWidget*>(QString::number(IDC_ANIMATION_LIST));
        QVERIFY(list);
        const auto checkInFull = [&] {
            QHeaderView* header = list->horizontalHeader();
            int right = 0;
            for (int column = 0; column < list->columnCount(); ++column) {
                // The header's and each cell's text, with a little room.
                int needed = header->sectionSizeHint(column);
                for (int row = 0; row < list->rowCount(); ++row)
                    needed = std::max(needed, list->fontMetrics().horizontalAdvance(list->item(row, column)->text()) + 6);
                QVERIFY2(list->columnWidth(column) >= needed,
                         qPrintable(QStringLiteral("column %1: %2 < %3").arg(column).arg(list->columnWidth(column)).arg(needed)));
                right = header->sectionViewportPosition(column) + list->columnWidth(column);
            }
            QVERIFY2(right <= list->viewport()->width(),
                     qPrintable(QStringLiteral("%1 > %2").arg(right).arg(list->viewport()->width())));
            QVERIFY(!list->horizontalScrollBar()->isVisible());
        };
        checkInFull();

        OnNextModal([](QWidget& move) {
            move.findChild<QLineEdit*>(QString::number(IDC_MOVE_START))->setText(QStringLiteral("123456.78"));
            move.findChild<QLineEdit*>(QString::number(IDC_MOVE_DURATION))->setText(QStringLiteral("9876543.21"));
            Button(move, IDOK)->click();
        });
        Button(dialog, IDC_ANIMATION_NEW)->click();
        QCOMPARE(list->rowCount(), 3);
        QTest::qWait(50);
        checkInFull();
    }

    // The entries of the line-style list, as its pop-up shows them.
    void lineStyleEntriesAreTallEnoughToSee()
    {
        CLineStyleCombo styles;
        styles.FillStyles(1);
        styles.resize(160, 24);
        styles.show();
        styles.showPopup();
        QAbstractItemView* popup = styles.view();
        for (int i = 0; i < styles.count(); ++i)
            QVERIFY2(popup->visualRect(styles.model()->index(i, 0)).height() >= 20,
                     qPrintable(QString::number(popup->visualRect(styles.model()->index(i, 0)).height())));
        styles.hidePopup();
    }

    // Save SVG's file dialog says what it is for and offers the drawing's
    // name with ".svg", in its folder.
    void saveSvgDialogIsTitledAndOffersTheDrawingsName_data()
    {
        QTest::addColumn<bool>("saved");
        QTest::newRow("a drawing from a file") << true;
        QTest::newRow("a new drawing") << false;
    }

    void saveSvgDialogIsTitledAndOffersTheDrawingsName()
    {
        QFETCH(bool, saved);
        Editor editor(m_dir.path());
        QVERIFY(editor.Started());
        CDravikDoc* doc = editor.App().OnFileNew();
        doc->AddElement(CreateElement(kindRect));
        if (saved) {
            QString error;
            QVERIFY(doc->SaveFile(m_dir.filePath(QStringLiteral("Plan.dkd")), &error));
        }
        // The desktop's own dialogs, not the test's answers.
        doc->SetPrompts(nullptr);
        QString title, name, folder;
        OnNextModal([&](QWidget& window) {
            auto* dialog = qobject_cast<QFileDialog*>(&window);
            if (!dialog) {
                window.close();
                return;
            }
            title = dialog->windowTitle();
            if (auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                name = edit->text();
            folder = dialog->directory().absolutePath();
            dialog->reject();
        });
        editor.Frame()->RunCommand(ID_FILE_SAVE_SVG);
        QCOMPARE(title, QStringLiteral("Save SVG"));
        QCOMPARE(name, saved ? QStringLiteral("Plan.svg") : doc->GetTitle() + QStringLiteral(".svg"));
        if (saved)
            QCOMPARE(folder, QFileInfo(m_dir.path()).canonicalFilePath());
    }

    // The splash sits over the main window only (an ordinary window of it,
    // never one the desktop keeps above everything) and goes at the first
    // key or click anywhere in the program, which does nothing else.
    void splashStaysWithTheMainWindowAndGoesAtTheFirstClickOrKey_data()
    {
        QTest::addColumn<QString>("input");
        QTest::newRow("a key") << "key";
        QTest::newRow("a click on the splash") << "click splash";
        QTest::newRow("a click on the canvas") << "click canvas";
    }

    void splashStaysWithTheMainWindowAndGoesAtTheFirstClickOrKey()
    {
        QFETCH(QString, input);
        Editor editor(m_dir.path());
        QVERIFY(editor.Started());
        CDravikDoc* doc = editor.App().OnFileNew();
        editor.Frame()->show();
        CSplashWnd::EnableSplashScreen(true);
        CSplashWnd::ShowSplashScreen(editor.Frame());
        CSplashWnd::EnableSplashScreen(false);
        CSplashWnd* splash = CSplashWnd::Current();
        QVERIFY(splash);
        QCOMPARE(splash->windowType(), Qt::Window);
        QVERIFY(!(splash->windowFlags() & Qt::WindowStaysOnTopHint));
        QCOMPARE(splash->parentWidget(), static_cast<QWidget*>(editor.Frame()));
        QVERIFY(splash->isVisible());

        CDravikViewDrawing* view = editor.Frame()->ActiveView();
        const int tool = view->GetTool();
        if (input == QLatin1String("key"))
            QTest::keyClick(view, Qt::Key_R); // would choose the Rectangle tool
        else if (input == QLatin1String("click splash"))
            QTest::mouseClick(splash, Qt::LeftButton, {}, splash->rect().center());
        else
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(50, 50));
        Settle();
        QVERIFY(!CSplashWnd::Current());
        QCOMPARE(view->GetTool(), tool);
        QCOMPARE(doc->GetSvgDocument()->GetList().GetSize(), 0);
    }
};

int main(int argc, char** argv)
{
    RegisterEditingClasses();
    return RunTests<EditorDialogsTest>(argc, argv);
}

#include "EditorDialogsTest.moc"
