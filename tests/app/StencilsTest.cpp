// Stencils in the running editor's main window: Save Stencil, the Stencils
// dialog, the stencil bar and inserting a copy by a double click, damaged
// stencil files, and the stencils that come with the program. Every
// question a dialog would ask is answered by a script.
#include "app/Application.h"
#include "app/ChildFrame.h"
#include "app/CommandIds.h"
#include "app/DravikDoc.h"
#include "app/DrawingView.h"
#include "app/MainFrame.h"
#include "app/ShellPrompts.h"
#include "app/stencils/StencilFiles.h"
#include "app/stencils/StencilPalette.h"
#include "app/stencils/StencilsDlg.h"
#include "editing/EditingClasses.h"
#include "editing/SvgSelectionList.h"
#include "editing/UndoManager.h"
#include "model/SvgDocument.h"
#include "model/SvgElement.h"
#include "model/SvgList.h"
#include "platform/Stream.h"
#include "platform/qt/QtDC.h"
#include "tools/StencilSet.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

// Answers without opening a widget: a test sets the answer first, runs the action, then reads the
// recorded texts. The fixture hands this one object to the palette and to its documents, so their
// messages land in the same list, and a test that counts them after an earlier message has to
// clear it or add up.
class ScriptedPrompts final : public CShellPrompts {
public:
    void ShowMessage(QWidget*, const QString& text) override { messages.append(text); }
    // Answering no means that a drawing left modified by a test is not saved through this
    // question.
    SaveAnswer AskToSave(QWidget*, const QString&) override { return SaveAnswer::no; }
    // The question is recorded whatever the answer, so the size of the list tells whether the user
    // was asked at all.
    bool AskYesNo(QWidget*, const QString& question) override
    {
        yesNoQuestions.append(question);
        return yesNoAnswer;
    }
    QString AskOpenFileName(QWidget*, const QString&) override { return {}; }
    // The three lists grow together, so the same index in each belongs to the same question. The
    // name goes back exactly as set, without the default suffix applied, which leaves adding an
    // extension to the code under test.
    QString AskSaveFileName(QWidget*, const QString& suggestion, const QString& filter,
                            const QString& defaultSuffix) override
    {
        suggestions.append(suggestion);
        filters.append(filter);
        suffixes.append(defaultSuffix);
        return saveName;
    }
    void ShowSvgCode(QWidget*, const QString&) override { }

    // Starts empty, which the save code takes as a cancelled dialog, so a test that expects a file
    // must set it first.
    QString saveName;
    bool yesNoAnswer { false };
    QStringList messages, suggestions, filters, suffixes, yesNoQuestions;
};

// The model's file functions take a std::string, so the name is turned into the bytes the file
// system uses.
std::string Local(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

// The four numbers are edges, not a size: 300, 40, 360, 90 gives a shape 60 wide and 50 high. The
// caller owns the result until it hands it to a document or a list.
std::unique_ptr<CSvgElement> Element(int kind, int l, int t, int r, int b)
{
    std::unique_ptr<CSvgElement> element = CreateElement(kind);
    element->SetPoints(l, t, r, b);
    return element;
}

// Gives each test its own folder, settings file and main window. The palette is not made in SetUp,
// because it reads the settings when it is installed: a test first writes its stencil files and
// settings, then calls Start. Members are destroyed in reverse order, so the window goes before
// the prompts and settings it works with, and the temporary folder goes last.
class StencilsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The slash at the end is relied on throughout: the tests build paths as folder + name.
        folder = dir.filePath(QStringLiteral("stencils")) + QLatin1Char('/');
        ASSERT_TRUE(QDir().mkpath(folder));
        // A named INI file in the temporary folder keeps these settings apart from those of the
        // user running the tests.
        settings = std::make_unique<QSettings>(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
        settings->setValue(QString::fromLatin1(kStencilFolderKey), folder);
        frame = std::make_unique<CMainFrame>(nullptr);
    }

    void TearDown() override
    {
        frame.reset();
        // No event loop runs between tests, so objects waiting for deleteLater would linger. They
        // are deleted here, while the prompts and settings still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The editor's start: the palette reads the settings as they are now.
    CStencilPalette& Start()
    {
        // The empty last argument means no folders of shipped stencils, so only the user's folder
        // counts. The palette pointer is not owned by the fixture and must not be used after the
        // frame is reset.
        palette = InstallStencils(*frame, *settings, prompts, {});
        frame->show();
        // Waits for the window to be on screen, since tests that click on thumbnails need real
        // positions.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
        return *palette;
    }

    // The prompts are set before the document is handed over, so no question can reach a real
    // dialog. The frame takes ownership and the returned pointer is only borrowed.
    CDravikDoc* NewDocument()
    {
        auto doc = std::make_unique<CDravikDoc>();
        doc->SetPrompts(&prompts);
        return frame->AddDocument(std::move(doc));
    }

    // Writes one 40 by 30 shape for each kind, side by side: the first spans x 0 to 40, the second
    // 50 to 90, the third 100 to 140. Lists filled in these tests are emptied with DeleteAll
    // before they go out of scope; keep that pairing in new tests.
    void WriteStencil(const QString& name, std::initializer_list<int> kinds)
    {
        CSvgList list;
        int x = 0;
        for (int kind : kinds) {
            list.Add(Element(kind, x, 0, x + 40, 30));
            x += 50;
        }
        list.WriteStencil(Local(folder + name));
        list.DeleteAll();
    }

    // Asks whether the bar would show if the frame did, so the answer does not depend on the frame
    // itself being on screen.
    bool BarShown() const { return palette->GetStencilBar()->isVisibleTo(frame.get()); }
    int Thumbnails() const { return palette->GetList()->count(); }
    // Reads the stored setting rather than the palette's state, which can differ: after a damaged
    // file the bar is empty while the setting still names the last good stencil.
    QString Current() const { return GetCurrentStencil(*settings); }

    QTemporaryDir dir;
    QString folder;
    std::unique_ptr<QSettings> settings;
    ScriptedPrompts prompts;
    std::unique_ptr<CMainFrame> frame;
    CStencilPalette* palette { nullptr };
};

TEST_F(StencilsTest, SavedDrawingBecomesAStencilWhoseCopyIsInsertedAndUndone)
{
    Start();
    EXPECT_FALSE(BarShown()); // no current stencil at first start
    CDravikDoc* doc = NewDocument();
    doc->AddElement(Element(kindRect, 20, 30, 220, 130));
    doc->AddElement(Element(kindEllipse, 300, 40, 360, 90));

    // Save Stencil through the command route, the name typed without an
    // extension.
    prompts.saveName = folder + QStringLiteral("plan");
    // Runs from the command through the scripted question to the file on disk, so the checks below
    // cover the whole chain.
    frame->RunCommand(ID_FILE_SAVE_STENCIL);
    ASSERT_EQ(prompts.suggestions.size(), 1);
    EXPECT_EQ(prompts.suggestions[0], folder + CDravikDoc::StencilNameFor(doc->GetTitle()) + QStringLiteral(".dks"));
    EXPECT_EQ(prompts.filters[0], QStringLiteral("DraVik Stencils (*.dks);;All Files (*)"));
    EXPECT_EQ(prompts.suffixes[0], QStringLiteral("dks"));
    EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join('\n').toStdString();
    // The scripted name was "plan", so the extension must have been added after the question was
    // answered.
    ASSERT_TRUE(QFile::exists(folder + QStringLiteral("plan.dks")));

    // Select it: the bar shows it at once and the dialog stays open.
    CStencilsDlg dialog(*palette, frame.get());
    dialog.show();
    ASSERT_EQ(dialog.GetList()->topLevelItemCount(), 1);
    dialog.GetList()->setCurrentItem(dialog.GetList()->topLevelItem(0));
    dialog.GetSelectButton()->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(BarShown());
    EXPECT_EQ(Current(), QStringLiteral("plan.dks"));
    ASSERT_EQ(Thumbnails(), 2);
    dialog.GetQuitButton()->click();
    EXPECT_FALSE(dialog.isVisible());

    // The thumbnail: white, the shape in grey outline on blue-grey.
    const QImage thumbnail = CStencilPalette::RenderThumbnail(*palette->GetElements().GetAt(0));
    // The samples are the corner and three points on the middle row: column 10 hits the left
    // outline, column 27 the fill, and column 46 is already past the right edge. Any change to the
    // margin, scale or colours of thumbnails has to be matched here.
    EXPECT_EQ(thumbnail.size(), QSize(54, 54));
    EXPECT_EQ(thumbnail.pixel(2, 2), qRgb(255, 255, 255));
    EXPECT_EQ(thumbnail.pixel(10, 27), qRgb(64, 64, 64));
    EXPECT_EQ(thumbnail.pixel(27, 27), qRgb(128, 178, 198));
    EXPECT_EQ(thumbnail.pixel(46, 27), qRgb(255, 255, 255));

    // Double-click the ellipse's thumbnail (as a user does: the first click,
    // then the second one, which the view takes for a double click).
    QListWidget* list = palette->GetList();
    QCoreApplication::processEvents(); // the bar was just shown: let the window lay it out
    // The rectangle is in viewport coordinates, which is why the clicks go to the viewport and not
    // to the list.
    const QRect itemRect = list->visualItemRect(list->item(1));
    ASSERT_FALSE(itemRect.isEmpty());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, itemRect.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, itemRect.center());
    CSvgDocument& drawing = *doc->GetSvgDocument();
    ASSERT_EQ(drawing.GetList().GetSize(), 3);
    CSvgElement* inserted = drawing.GetList().GetAt(2);
    EXPECT_NE(inserted, palette->GetElements().GetAt(1)); // a copy: the stencil keeps its own
    EXPECT_STREQ(inserted->GetShape()->GetRuntimeClass()->m_lpszClassName, "CSvgShapeEllipse");
    // A double click ignores the element's own size and place: the ellipse was 60 by 50 at (300,
    // 40), and the copy fills the square from (100, 100) to (200, 200). A drag, by contrast, keeps
    // the size.
    EXPECT_EQ(inserted->GetPoint1(), CPoint(100, 100));
    EXPECT_EQ(inserted->GetPoint2(), CPoint(200, 200));
    ASSERT_EQ(doc->GetSelection()->GetCount(), 1);
    EXPECT_EQ(doc->GetSelection()->GetAt(0), inserted);
    EXPECT_TRUE(doc->IsModified());

    frame->RunCommand(ID_EDIT_UNDO);
    // Undo takes away only the copy. The stencil still holding both elements shows that the
    // insertion did not take one from it.
    EXPECT_EQ(drawing.GetList().GetSize(), 2);
    EXPECT_EQ(palette->GetElements().GetSize(), 2);
}

// A thumbnail dragged onto a drawing: a copy of its element, at its own
// size, centred where it is dropped, selected, as one step; a damaged
// stream inserts nothing. Each thumbnail's tip names its kind and size.
TEST_F(StencilsTest, ThumbnailDraggedOntoADrawingIsInsertedAtTheDrop)
{
    WriteStencil(QStringLiteral("parts.dks"), { kindTerminator, kindEllipse });
    Start();
    ASSERT_TRUE(palette->OpenStencil(QStringLiteral("parts.dks")));
    QListWidget* list = palette->GetList();
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->toolTip(), QStringLiteral("Terminator, 40 \u00d7 30"));
    EXPECT_EQ(list->item(1)->toolTip(), QStringLiteral("Ellipse, 40 \u00d7 30"));

    // Dragged out of the bar (onto a drawing), never moved within it.
    EXPECT_TRUE(list->dragEnabled());
    EXPECT_EQ(list->dragDropMode(), QAbstractItemView::DragOnly);
    EXPECT_FALSE(list->viewport()->acceptDrops());

    CDravikDoc* doc = NewDocument();
    CDravikViewDrawing* view = frame->ActiveView();
    ASSERT_NE(view, nullptr);
    // The data comes from the list's own model, so the test uses the same format and bytes as a
    // real drag. The caller owns what mimeData returns.
    const std::unique_ptr<QMimeData> dragged(list->model()->mimeData({ list->model()->index(0, 0) }));
    ASSERT_NE(dragged, nullptr);
    // Sends the enter and drop events straight to the view, because a real drag would need its own
    // loop and a moving mouse. The result is true only if both events were accepted.
    const auto drop = [view](const QMimeData* data, QPoint at) {
        QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, {});
        QApplication::sendEvent(view->viewport(), &enter);
        QDropEvent event(QPointF(at), Qt::CopyAction, data, Qt::LeftButton, {});
        QApplication::sendEvent(view->viewport(), &event);
        return enter.isAccepted() && event.isAccepted();
    };
    const QPoint at(300, 200);
    // Converted by the view's own transform, so the expected place holds whatever the zoom or
    // scroll position.
    const CPoint where = view->GetTransform().ToDrawing(QPointF(at));
    EXPECT_TRUE(drop(dragged.get(), at));
    CSvgDocument& drawing = *doc->GetSvgDocument();
    ASSERT_EQ(drawing.GetCount(), 1);
    CSvgElement* inserted = drawing.GetAt(0);
    EXPECT_NE(inserted, palette->GetElements().GetAt(0));
    EXPECT_STREQ(inserted->GetShape()->GetRuntimeClass()->m_lpszClassName, "CSvgShapeTerminator");
    // Half of 40 by 30 lies on each side of the drop point. A drop at drawing point (300, 200)
    // would give 280, 185, 320, 215.
    EXPECT_EQ(inserted->GetRect(), CRect(where.x - 20, where.y - 15, where.x + 20, where.y + 15));
    EXPECT_EQ(doc->GetSelection()->GetFirst(), inserted);
    EXPECT_EQ(doc->GetUndoManager()->GetCount(), 1);

    QMimeData damaged;
    // Uses the format name of the real drag, so the data is refused for its content and not for an
    // unknown format. The length must be given, because the bytes contain zeros and the array
    // would otherwise end at the first one.
    damaged.setData(dragged->formats().constFirst(), QByteArray("\x02\x00\xff\xff\x04\x00", 6));
    EXPECT_FALSE(drop(&damaged, at));
    EXPECT_EQ(drawing.GetCount(), 1);

    frame->RunCommand(ID_EDIT_UNDO);
    // One undo empties the drawing, so the refused drop left no step of its own on the undo stack.
    EXPECT_EQ(drawing.GetCount(), 0);
    EXPECT_EQ(palette->GetElements().GetSize(), 2);
}

// Each call lacks one of the two things an insertion needs: first there is a marked thumbnail but
// no drawing, then a drawing but no mark.
TEST_F(StencilsTest, DoubleClickWithoutDrawingOrMarkDoesNothing)
{
    WriteStencil(QStringLiteral("shapes.dks"), { kindRect });
    // Set before Start, so the palette opens this stencil by itself and no dialog is needed.
    settings->setValue(QString::fromLatin1(kCurrentStencilKey), QStringLiteral("shapes.dks"));
    Start();
    ASSERT_EQ(Thumbnails(), 1);
    palette->GetList()->setCurrentRow(0);
    palette->OnListDblClk(); // no drawing open
    CDravikDoc* doc = NewDocument();
    palette->GetList()->setCurrentItem(nullptr);
    palette->OnListDblClk(); // nothing marked
    // This count speaks only for the second call, as the document did not exist during the first.
    // For that one the check is that it returns without harm.
    EXPECT_EQ(doc->GetSvgDocument()->GetList().GetSize(), 0);
}

TEST_F(StencilsTest, SuggestedNameIsTheLowerCaseTitleAsAStencilFile)
{
    // Only one ".dkd" is removed, in any case of letters: "Plan.DKD" gives "plan.dks", but
    // "a.dkd.dkd" keeps one and gives "a.dkd.dks". When nothing is left, as with ".dkd", the
    // suggestion is the bare folder with no extension added.
    const struct {
        const char* title;
        const char* offered;
    } cases[] = {
        { "Plan", "plan.dks" }, { "Plan.DKD", "plan.dks" }, { "Drawing1", "drawing1.dks" },
        { "a.dkd.dkd", "a.dkd.dks" }, { "Ab", "ab.dks" }, { ".dkd", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(StencilSaveSuggestion(folder, CDravikDoc::StencilNameFor(QString::fromLatin1(c.title))),
                  folder + QString::fromLatin1(c.offered))
            << c.title;
    EXPECT_EQ(WithStencilExtension(QStringLiteral("/s/mine")), QStringLiteral("/s/mine.dks"));
    EXPECT_EQ(WithStencilExtension(QStringLiteral("/s/mine.dks")), QStringLiteral("/s/mine.dks"));
    // Neither the dot in the folder name nor the leading dot of the file counts as an extension,
    // so one is still added.
    EXPECT_EQ(WithStencilExtension(QStringLiteral("/s.d/.hidden")), QStringLiteral("/s.d/.hidden.dks"));
}

TEST_F(StencilsTest, SaveFailureSaysWhyAndCancelWritesNothing)
{
    CSvgList list;
    list.Add(Element(kindRect, 0, 0, 10, 10));

    // Cancel and failure both return false; only a message tells them apart, so the two cases
    // check the message list as well.
    prompts.saveName.clear(); // cancelled
    EXPECT_FALSE(SaveAsStencil(list, QStringLiteral("x"), folder, prompts, nullptr));
    EXPECT_TRUE(prompts.messages.isEmpty());

    // The missing folders are not created on the way: saving fails, and the message must name the
    // full path.
    prompts.saveName = folder + QStringLiteral("no/such/folder/x.dks");
    EXPECT_FALSE(SaveAsStencil(list, QStringLiteral("x"), folder, prompts, nullptr));
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages[0].contains(QStringLiteral("no/such/folder/x.dks"))) << prompts.messages[0].toStdString();

    // Overwriting keeps the old file until the new one is whole.
    prompts.saveName = folder + QStringLiteral("x.dks");
    ASSERT_TRUE(SaveAsStencil(list, QStringLiteral("x"), folder, prompts, nullptr));
    CSvgList back;
    ASSERT_TRUE(back.LoadFromStencil(Local(folder + QStringLiteral("x.dks"))));
    EXPECT_EQ(back.GetSize(), 1);
    // A single entry also shows that no temporary file was left beside the stencil.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList { QStringLiteral("x.dks") });
    back.DeleteAll();
    list.DeleteAll();
}

TEST_F(StencilsTest, DamagedStencilIsReportedOnceAndShownAsNone)
{
    WriteStencil(QStringLiteral("good.dks"), { kindRect, kindEllipse, kindActor });
    std::vector<std::uint8_t> bytes = ReadWholeFile(Local(folder + QStringLiteral("good.dks")));
    // Half a file starts out valid and then breaks off, so reading gets under way before it fails.
    bytes.resize(bytes.size() / 2);
    WriteFileAtomically(Local(folder + QStringLiteral("bad.dks")), bytes);

    // At start: the program starts, the bar is empty and hidden.
    settings->setValue(QString::fromLatin1(kCurrentStencilKey), QStringLiteral("bad.dks"));
    Start();
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages[0].contains(folder + QStringLiteral("bad.dks"))) << prompts.messages[0].toStdString();
    EXPECT_FALSE(BarShown());
    EXPECT_EQ(Thumbnails(), 0);
    // A partly read stencil is dropped as a whole: no element read before the break may stay in
    // the palette.
    EXPECT_EQ(palette->GetElements().GetSize(), 0);

    // Chosen in the dialog after a good one: the same, and the good one
    // stays the current stencil.
    CStencilsDlg dialog(*palette, frame.get());
    QTreeWidget* files = dialog.GetList();
    ASSERT_EQ(files->topLevelItemCount(), 2);
    files->setCurrentItem(files->topLevelItem(1)); // good.dks
    dialog.OnOK();
    ASSERT_EQ(Thumbnails(), 3);
    // Cleared so that the count below covers only the second failure.
    prompts.messages.clear();
    files->setCurrentItem(files->topLevelItem(0)); // bad.dks
    dialog.OnOK();
    EXPECT_EQ(prompts.messages.size(), 1);
    EXPECT_FALSE(BarShown());
    EXPECT_EQ(Thumbnails(), 0);
    EXPECT_EQ(palette->GetElements().GetSize(), 0);
    // The setting changes only once a stencil has loaded, so the next start finds one that works.
    EXPECT_EQ(Current(), QStringLiteral("good.dks"));

    // A missing current stencil: no message, nothing shown.
    prompts.messages.clear();
    // A missing file is treated more gently than a damaged one: the call still fails and hides the
    // bar, but nobody is told.
    EXPECT_FALSE(palette->OpenStencil(QStringLiteral("gone.dks")));
    EXPECT_TRUE(prompts.messages.isEmpty());
    EXPECT_FALSE(BarShown());
}

TEST_F(StencilsTest, DialogListsTheFolderSortedAndMarksTheCurrentStencil)
{
    // The last name has its extension in capitals and must still be listed, spelled as it is on
    // disk.
    for (const char* name : { "b.dks", "A.dks", "c.DKS" })
        WriteStencil(QString::fromLatin1(name), { kindRect });
    // Two entries that must stay out of the list: a file with another extension and, below, a
    // folder whose name ends like a stencil's.
    QFile(folder + QStringLiteral("notes.txt")).open(QIODevice::WriteOnly);
    QDir().mkpath(folder + QStringLiteral("d.dks"));
    // Differs from the file b.dks only in case, so the dialog has to ignore case when it marks the
    // current stencil.
    settings->setValue(QString::fromLatin1(kCurrentStencilKey), QStringLiteral("B.DKS"));
    Start();

    CStencilsDlg dialog(*palette, frame.get());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Stencils"));
    EXPECT_EQ(dialog.GetList()->headerItem()->text(0), QStringLiteral("Stencils"));
    QStringList shown;
    for (int i = 0; i < dialog.GetList()->topLevelItemCount(); ++i)
        shown.append(dialog.GetList()->topLevelItem(i)->text(0));
    EXPECT_EQ(shown, (QStringList { QStringLiteral("A.dks"), QStringLiteral("b.dks"), QStringLiteral("c.DKS") }));
    ASSERT_NE(dialog.GetList()->currentItem(), nullptr);
    EXPECT_EQ(dialog.GetList()->currentItem()->text(0), QStringLiteral("b.dks"));
    EXPECT_EQ(dialog.GetSelectButton()->text(), QStringLiteral("&Select"));
    EXPECT_EQ(dialog.GetNoStencilButton()->text(), QStringLiteral("&No Stencil"));
    EXPECT_EQ(dialog.GetQuitButton()->text(), QStringLiteral("Quit"));

    dialog.GetNoStencilButton()->click();
    EXPECT_FALSE(BarShown());
    EXPECT_EQ(Thumbnails(), 0);
    // Choosing no stencil also clears the stored name, so the bar stays away at the next start.
    EXPECT_EQ(Current(), QString());

    // File > Stencils... runs the dialog modally until Quit.
    bool sawDialog = false;
    // Queued before the command runs, because the command does not return until the dialog closes.
    // The timer fires inside the dialog's own loop, finds it as the active modal widget and
    // presses Quit.
    QTimer::singleShot(0, frame.get(), [&] {
        auto* running = qobject_cast<CStencilsDlg*>(QApplication::activeModalWidget());
        sawDialog = running != nullptr;
        if (running)
            running->GetQuitButton()->click();
    });
    frame->RunCommand(ID_FILE_STENCILS);
    EXPECT_TRUE(sawDialog);
}

// Compares the stencil files in the source folder with freshly made ones, first by name and then
// byte for byte, so a change to the generator or the file format fails here until the files are
// made again.
TEST_F(StencilsTest, ShippedStencilsLoadAndMatchWhatMakesThem)
{
    const QDir shipped(QStringLiteral(DRAVIK_SHIPPED_STENCILS));
    std::vector<CShippedStencil> made = MakeShippedStencils();
    QStringList madeNames;
    for (const CShippedStencil& stencil : made)
        madeNames.append(QString::fromStdString(stencil.fileName));
    // The folder listing comes back sorted and the comparison depends on order, so the generated
    // names are sorted the same way.
    madeNames.sort(Qt::CaseInsensitive);
    ASSERT_EQ(ListStencilFiles(shipped.path()), madeNames);

    // The shipped folder stands in as the user's folder here, so the palette opens those very
    // files. The loop only reads them and must not start writing.
    settings->setValue(QString::fromLatin1(kStencilFolderKey), shipped.path() + QLatin1Char('/'));
    Start();
    for (const CShippedStencil& stencil : made) {
        const QString name = QString::fromStdString(stencil.fileName);
        EXPECT_EQ(ReadWholeFile(Local(shipped.filePath(name))), StencilFileBytes(stencil.elements))
            << stencil.fileName << ": run dravik_make_stencils res/stencils";
        ASSERT_TRUE(palette->OpenStencil(name)) << stencil.fileName;
        EXPECT_TRUE(BarShown());
        // Every element must yield a thumbnail; one that cannot be shown would make the counts
        // differ.
        EXPECT_EQ(Thumbnails(), static_cast<int>(stencil.elements.size()));
        EXPECT_GE(Thumbnails(), 5);
    }
    EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join('\n').toStdString();
}

// The stencils that come with the program are read where they are
// installed; the user's own stencil of the same name takes their place.
TEST_F(StencilsTest, ShippedAndOwnStencilsAreOfferedTogether)
{
    const QString shipped = dir.filePath(QStringLiteral("share")) + QLatin1Char('/');
    QDir().mkpath(shipped);
    for (const char* name : { "uml.dks", "network.dks" })
        QFile::copy(QStringLiteral(DRAVIK_SHIPPED_STENCILS "/") + QLatin1String(name), shipped + QLatin1String(name));
    // The user's version has one element while the shipped one has at least five, so the number of
    // thumbnails tells which of the two was opened.
    WriteStencil(QStringLiteral("uml.dks"), { 2 });
    WriteStencil(QStringLiteral("Mine.dks"), { 3, 3 });

    // Start passes no shipped folders, so the palette is installed directly. The first folder does
    // not exist and must simply add nothing to the list.
    palette = InstallStencils(*frame, *settings, prompts, { dir.filePath(QStringLiteral("none")), shipped });
    EXPECT_EQ(palette->ListStencils(),
              (QStringList { QStringLiteral("Mine.dks"), QStringLiteral("network.dks"), QStringLiteral("uml.dks") }));
    ASSERT_TRUE(palette->OpenStencil(QStringLiteral("uml.dks")));
    EXPECT_EQ(Thumbnails(), 1);
    ASSERT_TRUE(palette->OpenStencil(QStringLiteral("network.dks")));
    EXPECT_GE(Thumbnails(), 5);
    // Opening network.dks must not have copied it: the user's folder holds just the two files
    // written above.
    EXPECT_EQ(ListStencilFiles(folder), (QStringList { QStringLiteral("Mine.dks"), QStringLiteral("uml.dks") }));
}

// A stencil file dropped on the window: copied into the user's folder (made
// now), shown and made current; a name taken is replaced only when the user
// says so; a damaged file is refused and not copied; a stencil on offer
// already is only shown.
TEST_F(StencilsTest, AddedStencilFileIsCopiedShownAndMadeCurrent)
{
    // Replaces the folder made by SetUp with a nested one that does not exist yet, so the palette
    // has to create the whole path. The setting must change before Start.
    folder = dir.filePath(QStringLiteral("data/dravik/stencils")) + QLatin1Char('/');
    settings->setValue(QString::fromLatin1(kStencilFolderKey), folder);
    const QString elsewhere = dir.filePath(QStringLiteral("downloads")) + QLatin1Char('/');
    QDir().mkpath(elsewhere);
    // Writes a stencil with the given number of shapes outside the user's folder and returns its
    // path. An existing file of that name is overwritten.
    auto writeElsewhere = [&](const QString& name, int count) {
        CSvgList list;
        for (int i = 0; i < count; ++i)
            list.Add(Element(2, i * 50, 0, i * 50 + 40, 30));
        list.WriteStencil(Local(elsewhere + name));
        list.DeleteAll();
        return elsewhere + name;
    };
    Start();
    // Starting the editor alone must not create the folder; only adding a file does.
    ASSERT_FALSE(QFileInfo::exists(folder));

    const QString two = writeElsewhere(QStringLiteral("parts.dks"), 2);
    ASSERT_TRUE(palette->AddStencilFile(two));
    EXPECT_EQ(ReadWholeFile(Local(folder + QStringLiteral("parts.dks"))), ReadWholeFile(Local(two)));
    EXPECT_TRUE(BarShown());
    EXPECT_EQ(Thumbnails(), 2);
    EXPECT_EQ(Current(), QStringLiteral("parts.dks"));

    // This is the same path as before with new content, so "two" and "three" now name one file.
    // The byte comparison above has to stay ahead of this line.
    const QString three = writeElsewhere(QStringLiteral("parts.dks"), 3);
    prompts.yesNoAnswer = false;
    EXPECT_FALSE(palette->AddStencilFile(three));
    ASSERT_EQ(prompts.yesNoQuestions.size(), 1);
    EXPECT_EQ(prompts.yesNoQuestions[0], QStringLiteral("A stencil named parts.dks exists already. Replace it?"));
    EXPECT_EQ(Thumbnails(), 2);
    prompts.yesNoAnswer = true;
    ASSERT_TRUE(palette->AddStencilFile(three));
    EXPECT_EQ(Thumbnails(), 3);

    // Offered already: shown again without a question or a copy.
    ASSERT_TRUE(palette->AddStencilFile(folder + QStringLiteral("parts.dks")));
    // Still the two questions from before, one refused and one agreed to.
    EXPECT_EQ(prompts.yesNoQuestions.size(), 2);

    QFile damaged(elsewhere + QStringLiteral("broken.dks"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(QByteArray("\x02\x00\xff\xff\x04\x00", 6));
    damaged.close();
    EXPECT_FALSE(palette->AddStencilFile(damaged.fileName()));
    // The only message in the whole test, so refusing to replace a stencil was not reported as an
    // error.
    EXPECT_EQ(prompts.messages.size(), 1);
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("broken.dks")));
    EXPECT_EQ(Current(), QStringLiteral("parts.dks"));
    // The previous stencil stays on show. This differs from opening a damaged stencil that is
    // already on offer, which empties the bar.
    EXPECT_EQ(Thumbnails(), 3);
}

} // namespace

// The tests need their own main because the environment has to be in place before the application
// object exists, and classes, application and measuring have to be set up in this order before the
// first test runs.
int main(int argc, char** argv)
{
    RegisterEditingClasses();
    // Lets the tests run without a display. A platform chosen by the caller is kept.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Declared before the application object, so it is destroyed after it and the folders last as
    // long as Qt may use them.
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QStringLiteral("data"))));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(home.filePath(QStringLiteral("cache"))));
    // An existing runtime folder is left alone. A new one is open to its owner only, as Qt expects
    // of this folder and warns about otherwise.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        QDir().mkpath(home.filePath(QStringLiteral("runtime")));
        QFile::setPermissions(home.filePath(QStringLiteral("runtime")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(home.filePath(QStringLiteral("runtime"))));
    }
    PrepareEditorEnvironment();
    QApplication app(argc, argv);
    InstallQtMeasuringDC();
    // Comes after QApplication, which removes the arguments it knows from argc and argv;
    // GoogleTest then takes its own from what is left.
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
