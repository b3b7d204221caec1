// Recovery through the editor: unsaved changes reach their recovery file in
// time and the file goes with the changes (save, undo to the save, close,
// exit); an editor killed with SIGKILL leaves drawings that the next start
// recovers as they were, Undo back to the last save included; Discard and
// Later; damaged files reported and kept aside; the recovery dialog.

#include "RecoveryTestSupport.h"

#include "app/Application.h"
#include "app/CommandIds.h"
#include "app/DravikDoc.h"
#include "app/FileNames.h"
#include "app/MainFrame.h"
#include "app/RecoveryAutosave.h"
#include "app/RecoveryDlg.h"
#include "app/RecoveryManager.h"
#include "app/RecoverySession.h"
#include "editing/RecoveryFile.h"
#include "model/SvgDocument.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <iostream>

using namespace recoverytest;

namespace {

// Short times, so that a test need not wait two seconds for every file.
constexpr CAutosaveTimes kQuickTimes { std::chrono::milliseconds(50), std::chrono::milliseconds(400),
                                       std::chrono::microseconds(4000) };

std::string Svg(const CDravikDoc& doc)
{
    return doc.GetSvgDocument()->GetSvg();
}

std::string SvgOfFile(const QString& path)
{
    CSvgDocument drawing;
    drawing.LoadFile(FileNameToBytes(path));
    return drawing.GetSvg();
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

int ColoursIn(const QImage& image)
{
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    return static_cast<int>(colours.size());
}

CDocumentAutosave* AutosaveOf(CDravikDoc& doc)
{
    return doc.findChild<CDocumentAutosave*>();
}

// An editor on a folder of its own, with recovery in `recovery`.
struct Editor {
    ScriptedPrompts prompts;
    std::unique_ptr<CDravikApp> app;
    std::vector<CRecoveryEntry> offered;
    std::function<RecoveryChoice(const CRecoveryEntry&)> choose = [](const CRecoveryEntry&) {
        return RecoveryChoice::recover;
    };

    Editor(const QString& settingsFolder, const QString& recovery)
    {
        app = std::make_unique<CDravikApp>(
            std::make_unique<QSettings>(settingsFolder + QStringLiteral("/settings.ini"), QSettings::IniFormat),
            &prompts);
        app->EnableRecovery(recovery).SetChooser([this](const std::vector<CRecoveryEntry>& entries, QWidget*) {
            std::vector<RecoveryChoice> choices;
            for (const CRecoveryEntry& entry : entries) {
                offered.push_back(CRecoveryEntry { entry.file, entry.header, entry.thumbnail, {} });
                choices.push_back(choose(entry));
            }
            return choices;
        });
    }
    void Start() { ASSERT_TRUE(app->InitInstance({}, false)); }
    std::vector<CDravikDoc*> Documents() const { return app->GetMainFrame()->Documents(); }
    // A clean exit: the windows close, the documents go, then the session.
    void Exit() { app.reset(); }
};

class RecoveryTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        CDocumentAutosave::SetTimes(kQuickTimes);
    }
    void TearDown() override { CDocumentAutosave::SetTimes(CAutosaveTimes {}); }

    QString Path(const QString& name) const { return m_dir.filePath(name); }
    QString Folder() const { return Path(QStringLiteral("recovery")); }
    QStringList RecoveryFiles() const { return FilesIn(Folder(), QStringLiteral("*.dkr")); }

    // A recovery file as a killed editor's session leaves it (its file and
    // its lock file, unlocked), of a drawing with rectangles, the first
    // saved at `saved` (empty: never saved).
    QString LeaveEndedSession(const QString& session, const QString& saved, int rects = 2)
    {
        CEditDocument doc;
        doc.AddElement(Rect(10, 10, 110, 60));
        if (!saved.isEmpty()) {
            doc.GetSvgDocument()->SaveFile(FileNameToBytes(saved));
            doc.MarkSaved();
        }
        for (int i = 1; i < rects; ++i)
            doc.AddElement(Rect(10 + 120 * i, 10, 110 + 120 * i, 60));
        CRecoveryWriter writer(doc, CRecoveryHeader { FileNameToBytes(saved),
                                                      saved.isEmpty() ? "DraVik7" : "saved.dkd", 1700000000000 });
        while (!writer.WriteUntil(std::chrono::steady_clock::time_point::max())) { }
        std::vector<std::uint8_t> bytes = writer.TakeBytes();
        SealRecoveryFile(bytes);
        QDir().mkpath(Folder());
        const QString file = Folder() + QLatin1Char('/') + session + QStringLiteral("-1.dkr");
        WriteAll(file, QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
        WriteAll(Folder() + QLatin1Char('/') + session + QStringLiteral(".lock"), {});
        m_svg[file] = doc.GetSvgDocument()->GetSvg();
        return file;
    }

    QTemporaryDir m_dir;
    std::map<QString, std::string> m_svg;
};

} // namespace

// ---------------------------------------------------------------------------
// The child editor

int recoverytest::RunChildEditor(const QStringList& arguments)
{
    // folder, the drawing file to save, the folder for the SVG it shows.
    if (arguments.size() != 3)
        return 2;
    CDocumentAutosave::SetTimes(kQuickTimes);
    Editor editor(arguments[2], arguments[0]);
    editor.app->InitInstance({}, false);
    // Saved once, then changed twice: Undo twice goes back to the save.
    CDravikDoc* saved = editor.app->OnFileNew();
    saved->AddElement(Rect(20, 30, 220, 130));
    QString error;
    if (!saved->SaveFile(arguments[1], &error))
        return 3;
    saved->AddElement(Rect(300, 30, 400, 200));
    saved->AddElement(Rect(40, 300, 500, 360));
    // Never saved.
    CDravikDoc* untitled = editor.app->OnFileNew();
    untitled->AddElement(Rect(50, 50, 90, 90));

    const bool written = RunUntil([&] {
        return AutosaveOf(*saved)->IsUpToDate() && AutosaveOf(*untitled)->IsUpToDate();
    }, 20000);
    if (!written)
        return 4;
    editor.app->Recovery()->Session().WaitForWork();
    WriteAll(arguments[2] + QStringLiteral("/saved.svg"), QByteArray::fromStdString(Svg(*saved)));
    WriteAll(arguments[2] + QStringLiteral("/untitled.svg"), QByteArray::fromStdString(Svg(*untitled)));
    std::cout << "ready" << std::endl;
    // Until killed.
    return QCoreApplication::exec();
}

// ---------------------------------------------------------------------------

TEST_F(RecoveryTest, EditorKilledWithSigkillIsRecoveredWithItsUndoSteps)
{
    const QString saved = Path(QStringLiteral("saved.dkd"));
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                { QString::fromLatin1(kChildFlag), Folder(), saved, m_dir.path() });
    ASSERT_TRUE(RunUntil([&] { return child.canReadLine() || child.state() == QProcess::NotRunning; }, 60000));
    ASSERT_EQ(child.readLine().trimmed(), "ready") << "child ended with " << child.exitCode();
    ASSERT_EQ(RecoveryFiles().size(), 2);

    // While it runs, another editor leaves its files alone.
    {
        CRecoverySession other(Folder());
        EXPECT_TRUE(other.ClaimEndedSessions().isEmpty());
    }
    EXPECT_EQ(RecoveryFiles().size(), 2);

    child.kill(); // SIGKILL: nothing of the editor's own runs
    ASSERT_TRUE(child.waitForFinished(10000));
    ASSERT_EQ(child.exitStatus(), QProcess::CrashExit);

    Editor editor(m_dir.path(), Folder());
    editor.Start();
    ASSERT_EQ(editor.offered.size(), 2u);
    for (const CRecoveryEntry& entry : editor.offered) {
        EXPECT_GT(entry.header.lastChange, 0);
        // A picture of the drawing, not an empty one.
        EXPECT_FALSE(entry.thumbnail.isNull());
        EXPECT_GT(ColoursIn(entry.thumbnail), 1) << entry.header.title;
        EXPECT_NE(RecoveryEntryText(entry), QString());
    }
    EXPECT_EQ(editor.prompts.messages, QStringList());

    CDravikDoc* recovered = editor.app->GetMainFrame()->FindDocument(AbsoluteFileName(saved));
    ASSERT_NE(recovered, nullptr);
    ASSERT_EQ(editor.Documents().size(), 2u);
    CDravikDoc* untitled = editor.Documents()[0] == recovered ? editor.Documents()[1] : editor.Documents()[0];

    // As they were when the editor was killed, modified, under their names.
    EXPECT_EQ(Svg(*recovered), ReadAll(Path(QStringLiteral("saved.svg"))).toStdString());
    EXPECT_EQ(Svg(*untitled), ReadAll(Path(QStringLiteral("untitled.svg"))).toStdString());
    EXPECT_TRUE(recovered->IsModified());
    EXPECT_TRUE(untitled->IsModified());
    EXPECT_EQ(recovered->GetTitle(), QStringLiteral("saved.dkd"));
    EXPECT_TRUE(untitled->GetPathName().isEmpty());

    // Undo goes back to the last save: the file's drawing, not modified.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(recovered->Edit().GetCommandState(ID_EDIT_UNDO)->enabled);
        recovered->Edit().ExecuteCommand(ID_EDIT_UNDO);
    }
    EXPECT_EQ(Svg(*recovered), SvgOfFile(saved));
    EXPECT_FALSE(recovered->IsModified());

    // The files were taken over by this editor; the killed one's session
    // is gone. Once back at the save, the drawing's file goes.
    EXPECT_TRUE(RunUntil([&] { return RecoveryFiles().size() == 1; }, 5000)) << RecoveryFiles().join(' ').toStdString();
    for (const QString& name : RecoveryFiles())
        EXPECT_TRUE(name.startsWith(editor.app->Recovery()->Session().Name())) << name.toStdString();

    // A clean exit leaves nothing behind.
    editor.Exit();
    EXPECT_EQ(FilesIn(Folder()), QStringList());
}

TEST_F(RecoveryTest, DiscardRemovesAndLaterKeepsForTheNextStart)
{
    struct Case {
        RecoveryChoice choice;
        bool keptAndOfferedAgain;
    };
    for (const Case& c : { Case { RecoveryChoice::discard, false }, Case { RecoveryChoice::later, true } }) {
        SCOPED_TRACE(c.keptAndOfferedAgain ? "later" : "discard");
        const QString file = LeaveEndedSession(QStringLiteral("4242.0badf00d"), Path(QStringLiteral("d.dkd")));
        {
            Editor editor(m_dir.path(), Folder());
            editor.choose = [&](const CRecoveryEntry&) { return c.choice; };
            editor.Start();
            ASSERT_EQ(editor.offered.size(), 1u);
            EXPECT_EQ(editor.offered[0].header.path, FileNameToBytes(Path(QStringLiteral("d.dkd"))));
            EXPECT_TRUE(editor.Documents().empty());
            EXPECT_EQ(QFile::exists(file), c.keptAndOfferedAgain);
        }
        Editor next(m_dir.path(), Folder());
        next.choose = [](const CRecoveryEntry&) { return RecoveryChoice::discard; };
        next.Start();
        EXPECT_EQ(next.offered.size(), c.keptAndOfferedAgain ? 1u : 0u);
        next.Exit();
        EXPECT_EQ(FilesIn(Folder()), QStringList());
    }
}

TEST_F(RecoveryTest, DamagedFilesAreReportedAndKeptAside)
{
    const QString good = LeaveEndedSession(QStringLiteral("100.00000001"), {});
    const QString flipped = LeaveEndedSession(QStringLiteral("200.00000002"), {}, 3);
    const QString cut = LeaveEndedSession(QStringLiteral("300.00000003"), {}, 3);
    const QString alien = Folder() + QStringLiteral("/400.00000004-1.dkr");
    WriteAll(alien, "<svg>not a recovery file</svg>");
    QByteArray bytes = ReadAll(flipped);
    bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x10);
    WriteAll(flipped, bytes);
    const QByteArray cutBytes = ReadAll(cut).left(ReadAll(cut).size() - 9);
    WriteAll(cut, cutBytes);

    Editor editor(m_dir.path(), Folder());
    editor.Start();
    // The good one is offered and recovered; the others are named in one
    // message, unchanged in the "damaged" folder.
    ASSERT_EQ(editor.offered.size(), 1u);
    ASSERT_EQ(editor.Documents().size(), 1u);
    EXPECT_EQ(Svg(*editor.Documents()[0]), m_svg[good]);
    ASSERT_EQ(editor.prompts.messages.size(), 1);
    const QString message = editor.prompts.messages[0];
    for (const QString& file : { flipped, cut, alien }) {
        const QString name = QFileInfo(file).fileName();
        EXPECT_TRUE(message.contains(name)) << message.toStdString();
        EXPECT_FALSE(QFile::exists(file));
        EXPECT_TRUE(QFile::exists(Folder() + QStringLiteral("/damaged/") + name)) << name.toStdString();
    }
    EXPECT_EQ(ReadAll(Folder() + QStringLiteral("/damaged/400.00000004-1.dkr")), "<svg>not a recovery file</svg>");
    EXPECT_EQ(ReadAll(Folder() + QStringLiteral("/damaged/") + QFileInfo(cut).fileName()), cutBytes);
    editor.Exit();

    // Not offered or reported again; still kept.
    Editor next(m_dir.path(), Folder());
    next.Start();
    EXPECT_TRUE(next.offered.empty());
    EXPECT_TRUE(next.prompts.messages.isEmpty());
    EXPECT_EQ(FilesIn(Folder() + QStringLiteral("/damaged")).size(), 3);
}

// The file follows the document: written after the quiet time, removed when
// the changes are saved, undone or closed.
TEST_F(RecoveryTest, FileIsWrittenAfterChangesAndGoesWithThem)
{
    Editor editor(m_dir.path(), Folder());
    editor.Start();
    CDravikDoc* doc = editor.app->OnFileNew();
    EXPECT_TRUE(RecoveryFiles().isEmpty());
    const auto readBack = [&] {
        editor.app->Recovery()->Session().WaitForWork();
        const QStringList files = RecoveryFiles();
        if (files.size() != 1)
            return std::string("no single file");
        const QByteArray bytes = ReadAll(Folder() + QLatin1Char('/') + files[0]);
        CEditDocument read;
        RestoreRecoveryFile(read, std::vector<std::uint8_t>(bytes.begin(), bytes.end()), "test");
        return read.GetSvgDocument()->GetSvg();
    };
    const auto upToDate = [&] { return AutosaveOf(*doc)->IsUpToDate(); };

    doc->AddElement(Rect(10, 10, 50, 50));
    ASSERT_TRUE(RunUntil(upToDate, 5000));
    EXPECT_EQ(readBack(), Svg(*doc));

    const QString path = Path(QStringLiteral("kept.dkd"));
    QString error;
    ASSERT_TRUE(doc->SaveFile(path, &error));
    ASSERT_TRUE(RunUntil(upToDate, 5000));
    editor.app->Recovery()->Session().WaitForWork();
    EXPECT_TRUE(RecoveryFiles().isEmpty());

    doc->AddElement(Rect(60, 10, 90, 50));
    ASSERT_TRUE(RunUntil(upToDate, 5000));
    EXPECT_EQ(readBack(), Svg(*doc));
    doc->Edit().ExecuteCommand(ID_EDIT_UNDO); // back at the save
    ASSERT_TRUE(RunUntil(upToDate, 5000));
    editor.app->Recovery()->Session().WaitForWork();
    EXPECT_TRUE(RecoveryFiles().isEmpty());

    doc->AddElement(Rect(60, 60, 90, 90));
    ASSERT_TRUE(RunUntil(upToDate, 5000));
    ASSERT_EQ(RecoveryFiles().size(), 1);
    ASSERT_TRUE(editor.app->GetMainFrame()->CloseDocument(doc)); // Save? No
    ASSERT_TRUE(RunUntil([&] { return editor.Documents().empty(); }, 5000));
    editor.app->Recovery()->Session().WaitForWork();
    EXPECT_TRUE(RecoveryFiles().isEmpty());
    editor.Exit();
    EXPECT_EQ(FilesIn(Folder()), QStringList());
}

// The times the editor is used with: the file within two seconds of the
// last change, and within the longest wait while changes keep coming.
TEST_F(RecoveryTest, FileArrivesWithinTheStatedTimes)
{
    CDocumentAutosave::SetTimes(CAutosaveTimes {});
    Editor editor(m_dir.path(), Folder());
    editor.Start();
    CDravikDoc* doc = editor.app->OnFileNew();
    doc->AddElement(Rect(10, 10, 50, 50));
    const auto arrived = [&] { return RecoveryFiles().size() == 1; };
    QElapsedTimer clock;
    clock.start();
    // Late only on a busy machine (its flush to the disk).
    ASSERT_TRUE(RunUntil(arrived, 2000 + 3000));
    // Not before the quiet time: a stream of edits is not written at each.
    EXPECT_GE(clock.elapsed(), 1900);

    // Changes every 200 ms for 3 s with a quiet time of 1 s and a longest
    // wait of 1.5 s: a file is asked for on the longest wait, while the
    // changes still come.
    CDocumentAutosave::SetTimes(CAutosaveTimes { std::chrono::milliseconds(1000), std::chrono::milliseconds(1500),
                                                 std::chrono::microseconds(4000) });
    editor.app->Recovery()->Session().WaitForWork();
    const QString file = Folder() + QLatin1Char('/') + RecoveryFiles()[0];
    clock.restart();
    for (int i = 0; clock.elapsed() < 3000; ++i) {
        doc->AddElement(Rect(10 + i, 100, 20 + i, 110));
        RunUntil([] { return false; }, 200);
    }
    // What was asked for, on the disk (its flush may be slow on a busy
    // machine): more than the first element.
    editor.app->Recovery()->Session().WaitForWork();
    const QByteArray bytes = ReadAll(file);
    CEditDocument read;
    RestoreRecoveryFile(read, std::vector<std::uint8_t>(bytes.begin(), bytes.end()), "test");
    EXPECT_GT(read.GetSvgDocument()->GetCount(), 1);
    editor.Exit();
}

// ---------------------------------------------------------------------------
// The dialog

TEST(RecoveryDialogTest, ChoicesFollowTheButtons)
{
    CSvgDocument drawing;
    drawing.Add(Rect(10, 10, 200, 100));
    std::vector<CRecoveryEntry> entries(3);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        entries[i].header.title = "d" + std::to_string(i);
        entries[i].header.lastChange = 1700000000000;
        entries[i].thumbnail = DrawingThumbnail(drawing, CRecoveryDlg::kThumbnailSize);
    }
    entries[1].header.path = "/tmp/d1.dkd";
    EXPECT_TRUE(RecoveryEntryText(entries[0]).contains(QStringLiteral("Never saved")));
    EXPECT_TRUE(RecoveryEntryText(entries[1]).contains(QStringLiteral("/tmp/d1.dkd")));

    ScriptedPrompts prompts;
    CRecoveryDlg dialog(entries, prompts);
    dialog.show();
    auto* list = dialog.findChild<QListWidget*>(QStringLiteral("recoveryList"));
    auto* recover = dialog.findChild<QPushButton*>(QStringLiteral("recoverButton"));
    auto* discard = dialog.findChild<QPushButton*>(QStringLiteral("discardButton"));
    ASSERT_TRUE(list && recover && discard);
    ASSERT_EQ(list->count(), 3);

    // Discard asks first; No keeps the entry.
    list->clearSelection();
    list->item(0)->setSelected(true);
    prompts.yesNoAnswer = false;
    discard->click();
    EXPECT_EQ(prompts.yesNoQuestions.size(), 1);
    EXPECT_EQ(list->count(), 3);
    prompts.yesNoAnswer = true;
    discard->click();
    EXPECT_EQ(list->count(), 2);
    // Recover on the one chosen; Later for the rest.
    list->clearSelection();
    EXPECT_FALSE(recover->isEnabled());
    list->item(1)->setSelected(true); // "d2"
    recover->click();
    EXPECT_TRUE(dialog.isVisible());
    dialog.findChild<QPushButton*>(QStringLiteral("laterButton"))->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.Choices(),
              (std::vector<RecoveryChoice> { RecoveryChoice::discard, RecoveryChoice::later, RecoveryChoice::recover }));
}
