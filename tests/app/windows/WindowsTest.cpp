// Finding the open drawings: the Window menu's list of windows, the keys
// that cycle through them, and the main window's title however the windows
// are arranged.
#include "editing/EditingClasses.h"
#include "app/ChildFrame.h"
#include "app/CommandIds.h"
#include "app/DravikDoc.h"
#include "app/DrawingView.h"
#include "app/PreviewView.h"
#include "app/FileNames.h"
#include "app/WindowList.h"
#include "app/support/EditorHarness.h"
#include "model/SvgDocument.h"
#include "model/SvgElement.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

using namespace editor_harness;

namespace {

std::unique_ptr<CSvgElement> Rect(int x1, int y1, int x2, int y2)
{
    auto element = CreateElement(kindRect);
    element->SetPoints(x1, y1, x2, y2);
    return element;
}

QMenu* WindowMenu(CMainFrame* frame)
{
    // The title is compared with its mnemonic mark, so the ampersand is part of the name looked
    // for.
    for (QAction* action : frame->menuBar()->actions())
        if (action->menu() && action->menu()->title() == QLatin1String("&Window"))
            return action->menu();
    return nullptr;
}

// The list's entries as the menu shows them when it opens, "(x)" before
// the checked one.
QStringList ListedWindows(CMainFrame* frame)
{
    QMenu* menu = WindowMenu(frame);
    // A missing menu gives a list of one entry, so the comparison in the test fails with the
    // reason in its output and not on a null pointer.
    if (!menu)
        return { QStringLiteral("no Window menu") };
    // popup() returns at once, where exec() would wait for a choice; the entries are read while
    // the menu is open.
    menu->popup(frame->mapToGlobal(QPoint(10, 10)));
    QStringList listed;
    for (QAction* entry : frame->GetWindowList()->Entries())
        if (!entry->isSeparator())
            listed.append((entry->isChecked() ? QStringLiteral("(x) ") : QString()) + entry->text());
    menu->hide();
    return listed;
}

QString ActiveTitle(CMainFrame* frame)
{
    CChildFrame* child = frame->ActiveChild();
    return child ? CWindowList::ShownTitle(child) : QString();
}

} // namespace

// Each test opens its own editor through OpenThree() and drives it by commands, keys or menu
// entries; titles are read back through CWindowList::ShownTitle(). cleanup() drops the editor
// again, so that no window or modified drawing carries over.
class WindowsTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Declared after m_dir, so it is destroyed before the folder its files lie in.
    std::unique_ptr<Editor> m_editor;

    CMainFrame* Frame() const { return m_editor->Frame(); }

    // Saves a drawing of one rectangle in the temporary folder and returns the full path, as the
    // editor needs it to open the file at its start.
    QString WriteDrawing(const QString& name)
    {
        CSvgDocument drawing;
        drawing.Add(Rect(10, 10, 100, 60));
        const QString path = m_dir.filePath(name);
        drawing.SaveFile(FileNameToBytes(path));
        return path;
    }

    // Three windows: plan.dkd, b&w.dkd and a new drawing that has changed;
    // the new one is active.
    void OpenThree()
    {
        // The files are given in this order, which makes plan.dkd window 1 and b&w.dkd window 2;
        // the tests rely on these places.
        m_editor = std::make_unique<Editor>(m_dir.path(),
                                            QStringList { WriteDrawing(QStringLiteral("plan.dkd")),
                                                          WriteDrawing(QStringLiteral("b&w.dkd")) });
        // QVERIFY ends a function with a plain return, which is why this helper returns void.
        QVERIFY(m_editor->Started());
        Frame()->show();
        QVERIFY(QTest::qWaitForWindowExposed(Frame()));
        CDravikDoc* doc = m_editor->App().OnFileNew();
        // The element is what makes the new drawing modified and gives its title the asterisk.
        doc->AddElement(Rect(20, 20, 80, 80));
        QCOMPARE(Frame()->ChildFrames().size(), 3);
        QVERIFY(doc->IsModified());
    }

private slots:
    void cleanup() { m_editor.reset(); }

    void windowMenuListsTheWindowsWithTheActiveOneChecked()
    {
        OpenThree();
        const QString untitled = Frame()->ActiveDocument()->GetTitle();
        // An ampersand before the number marks the shortcut key, so one that belongs to a file
        // name is doubled to show as itself: b&w.dkd is listed as b&&w.dkd.
        QCOMPARE(ListedWindows(Frame()), (QStringList { QStringLiteral("&1 plan.dkd"), QStringLiteral("&2 b&&w.dkd"),
                                                        QStringLiteral("(x) &3 ") + untitled + QStringLiteral("*") }));
        // Choosing an entry activates its window; the check follows.
        QList<QAction*> entries = Frame()->GetWindowList()->Entries();
        // This list is a copy, so taking the separators out leaves the menu as it is.
        entries.removeIf([](QAction* a) { return a->isSeparator(); });
        entries.first()->trigger();
        QCOMPARE(ActiveTitle(Frame()), QStringLiteral("plan.dkd"));
        QCOMPARE(ListedWindows(Frame()).first(), QStringLiteral("(x) &1 plan.dkd"));
        // A second window of a document is listed with its number.
        Frame()->RunCommand(ID_WINDOW_NEW);
        // The new window goes to the end as number 4, not beside its document's first one, and the
        // first one's title gains :1 at the same time.
        QCOMPARE(ListedWindows(Frame()), (QStringList { QStringLiteral("&1 plan.dkd:1"), QStringLiteral("&2 b&&w.dkd"),
                                                        QStringLiteral("&3 ") + untitled + QStringLiteral("*"),
                                                        QStringLiteral("(x) &4 plan.dkd:2") }));
        // Closing a window takes it off the list.
        Frame()->RunCommand(ID_FILE_CLOSE);
        Settle();
        // Two of the four are left, not three: the command closes plan.dkd with both its windows.
        QCOMPARE(ListedWindows(Frame()).size(), 2);
    }

    void keysCycleThroughTheWindows_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("step");
        QTest::addColumn<bool>("focusOnPreview");
        QTest::newRow("Ctrl+Tab") << int(Qt::Key_Tab) << int(Qt::ControlModifier) << 1 << false;
        QTest::newRow("Ctrl+F6") << int(Qt::Key_F6) << int(Qt::ControlModifier) << 1 << false;
        // Qt reports Tab pressed with Shift as Key_Backtab.
        QTest::newRow("Ctrl+Shift+Tab") << int(Qt::Key_Backtab) << int(Qt::ControlModifier | Qt::ShiftModifier) << -1
                                        << false;
        QTest::newRow("Ctrl+Shift+F6") << int(Qt::Key_F6) << int(Qt::ControlModifier | Qt::ShiftModifier) << -1 << false;
        QTest::newRow("Ctrl+Tab in the preview") << int(Qt::Key_Tab) << int(Qt::ControlModifier) << 1 << true;
    }

    void keysCycleThroughTheWindows()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, step);
        QFETCH(bool, focusOnPreview);
        OpenThree();
        Frame()->activateWindow();
        // The focus widget asked for below exists only while a window of the program is active.
        QVERIFY(QTest::qWaitForWindowActive(Frame()));
        const QStringList order { QStringLiteral("plan.dkd"), QStringLiteral("b&w.dkd"),
                                  Frame()->ActiveDocument()->GetTitle() + QStringLiteral("*") };
        int at = 2;
        // Three steps: round the whole list and back where it started.
        for (int i = 0; i < 3; ++i) {
            CChildFrame* child = Frame()->ActiveChild();
            QWidget* target = focusOnPreview ? static_cast<QWidget*>(child->GetPreviewView())
                                             : static_cast<QWidget*>(child->GetDrawingView());
            target->setFocus(Qt::OtherFocusReason);
            // The view may pass the focus to a widget inside it, so the key goes to whichever has
            // it.
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : target, Qt::Key(key),
                            Qt::KeyboardModifiers(modifiers));
            // Adding 3 keeps the index from going negative: stepping back from 0 gives (0 - 1 + 3)
            // % 3 = 2, the last window, and stepping on from 2 gives 0.
            at = (at + step + 3) % 3;
            QCOMPARE(ActiveTitle(Frame()), order[at]);
        }
    }

    // The main title names the active window and shows its modified mark
    // whether the windows are maximized, tiled or cascaded.
    void mainTitleKeepsTheNameAndMarkHoweverArranged_data()
    {
        QTest::addColumn<int>("arrangement");
        // Zero stands for no command: the test maximizes the window itself.
        QTest::newRow("maximized") << 0;
        QTest::newRow("tiled") << ID_WINDOW_TILE_HORZ;
        QTest::newRow("cascaded") << ID_WINDOW_CASCADE;
    }

    void mainTitleKeepsTheNameAndMarkHoweverArranged()
    {
        QFETCH(int, arrangement);
        OpenThree();
        if (arrangement)
            Frame()->RunCommand(arrangement);
        else
            Frame()->GetMdiArea()->currentSubWindow()->showMaximized();
        Settle();
        // Makes sure the arrangement took effect, as the title would otherwise be checked in the
        // wrong state.
        QCOMPARE(Frame()->GetMdiArea()->currentSubWindow()->isMaximized(), arrangement == 0);
        const QString untitled = Frame()->ActiveDocument()->GetTitle();
        QCOMPARE(CWindowList::ShownTitle(Frame()), QStringLiteral("DraVik - [") + untitled + QStringLiteral("*]"));

        // Another window: its name, unchanged so far.
        Frame()->GetMdiArea()->setActiveSubWindow(Frame()->GetMdiArea()->subWindowList(QMdiArea::CreationOrder)[0]);
        Settle();
        QCOMPARE(CWindowList::ShownTitle(Frame()), QStringLiteral("DraVik - [plan.dkd]"));
        // It changes: the mark appears; saved, it goes.
        CDravikDoc* plan = Frame()->ActiveDocument();
        plan->AddElement(Rect(200, 200, 300, 300));
        Settle();
        QCOMPARE(CWindowList::ShownTitle(Frame()), QStringLiteral("DraVik - [plan.dkd*]"));
        QString error;
        QVERIFY(plan->SaveFile(plan->GetPathName(), &error));
        Settle();
        QCOMPARE(CWindowList::ShownTitle(Frame()), QStringLiteral("DraVik - [plan.dkd]"));
        // Maximized again after the arrangement, the title stays as it is.
        Frame()->GetMdiArea()->currentSubWindow()->showMaximized();
        Settle();
        QCOMPARE(CWindowList::ShownTitle(Frame()), QStringLiteral("DraVik - [plan.dkd]"));
        Frame()->GetMdiArea()->currentSubWindow()->showNormal();
        Settle();
        QCOMPARE(CWindowList::ShownTitle(Frame()), QStringLiteral("DraVik - [plan.dkd]"));

        // No window left: the program's name alone.
        m_editor->prompts.answer = CShellPrompts::SaveAnswer::no;
        QVERIFY(Frame()->CloseAllDocuments());
        Settle();
        QCOMPARE(CWindowList::ShownTitle(Frame()), QStringLiteral("DraVik"));
    }
};

int main(int argc, char** argv)
{
    RegisterEditingClasses();
    return RunTests<WindowsTest>(argc, argv);
}

#include "WindowsTest.moc"
