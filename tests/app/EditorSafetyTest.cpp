// What the editor promises about files and the preview, tried in the real
// windows: the preview page runs nothing, reaches nothing and follows no
// link; files that should not be replaced quietly are asked about; links are
// kept; names keep their bytes; no preview file outlives its process.
#include "app/Application.h"
#include "app/ChildFrame.h"
#include "app/CommandIds.h"
#include "app/DravikDoc.h"
#include "app/FileNames.h"
#include "app/MainFrame.h"
#include "app/PreviewView.h"
#include "app/ShellPrompts.h"
#include "editing/EditingClasses.h"
#include "model/SvgDocument.h"
#include "model/SvgElement.h"
#include "platform/Stream.h"
#include "platform/qt/QtDC.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineView>

#include <memory>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Tests start a full editor over one temporary folder, drive it through documents and real
// windows, and then judge what is left: bytes, modes and links on disk, the questions put to the
// user, and the connections a local server saw. A scripted set of prompts stands between the
// editor and its dialogs, holding the answers going in and the questions coming out. The editor
// keeps a plain pointer to those prompts, so it has to be destroyed before them, both between
// tests and on a restart within one. The environment is redirected in main before Qt starts,
// because paths are worked out from it.
constexpr int kLoadTimeoutMs = 20000;

// Stands in for the dialogs. An answer is set before the action that asks, and the texts asked are
// read afterwards; opening a file always gives an empty name, and the question about saving always
// gets No, so closing never blocks.
class ScriptedPrompts : public CShellPrompts {
public:
    void ShowMessage(QWidget*, const QString& text) override { messages.append(text); }
    SaveAnswer AskToSave(QWidget*, const QString&) override { return SaveAnswer::no; }
    bool AskYesNo(QWidget*, const QString& question) override
    {
        questions.append(question);
        return yesNoAnswer;
    }
    QString AskOpenFileName(QWidget*, const QString&) override { return {}; }
    QString AskSaveFileName(QWidget*, const QString&, const QString&, const QString&) override { return saveName; }
    void ShowSvgCode(QWidget*, const QString&) override { }

    // Starts as No, so a test that forgets to set it sees the refusal, not a file replaced.
    bool yesNoAnswer { false };
    QString saveName;
    QStringList messages, questions;
};

// Takes the addresses the desktop would be asked to open.
class DesktopOpener : public QObject {
    Q_OBJECT
public slots:
    // Must stay a slot taking one QUrl: QDesktopServices finds it by the name "open" at run time,
    // so renaming it would still compile.
    void open(const QUrl& url) { opened.append(url); }

public:
    QList<QUrl> opened;
};

// Filled, so that a click in the middle of the rectangle lands on the shape and not through it.
// Tests that need only some content pass an empty link.
std::unique_ptr<CSvgElement> LinkedRect(int x, const std::string& link)
{
    auto element = CreateElement(kindRect);
    element->SetPoints(x, 0, x + 80, 80);
    element->GetShape()->GetBrush()->SetFilled(true);
    element->GetShape()->GetBrush()->SetColour(RGB(200, 40, 40));
    element->SetHyperlink(link);
    return element;
}

// Copies by iterator, so zero bytes in a drawing file are kept and the comparison covers the whole
// file.
std::string Bytes(const std::string& path)
{
    const auto bytes = ReadWholeFile(path);
    return { bytes.begin(), bytes.end() };
}

// Keeps only the nine permission bits. A file that cannot be examined gives -1, which no real mode
// equals, so the comparison fails visibly.
int ModeOf(const std::string& path)
{
    struct stat info { };
    return ::stat(path.c_str(), &info) == 0 ? static_cast<int>(info.st_mode & 0777) : -1;
}

// Runs the event loop for the whole time. It is used where the expected result is that nothing
// happens, which no signal could announce.
void Wait(int ms)
{
    QTest::qWait(ms);
}

} // namespace

class EditorSafetyTest : public QObject {
    Q_OBJECT

private:
    // Declared first and so destroyed last: the application and its settings file go before the
    // folder they live in.
    QTemporaryDir m_dir;
    std::unique_ptr<ScriptedPrompts> m_prompts;
    // Declared after m_prompts so that it is destroyed first; it holds a plain pointer to them.
    std::unique_ptr<CDravikApp> m_app;

    std::string Path(const std::string& name) const { return m_dir.path().toStdString() + '/' + name; }
    CMainFrame* Frame() const { return m_app->GetMainFrame(); }

    // Needs m_app to be empty: the first line replaces the prompts, and a running application
    // would be left pointing at the old ones. The settings file is the same on each call, which is
    // what lets a second start see what the first one stored.
    void StartApp(const QStringList& files = {})
    {
        m_prompts = std::make_unique<ScriptedPrompts>();
        m_app = std::make_unique<CDravikApp>(
            std::make_unique<QSettings>(m_dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat),
            m_prompts.get());
        QVERIFY(m_app->InitInstance(files, false));
    }

    CDravikDoc* NewDocument()
    {
        CDravikDoc* doc = m_app->OnFileNew();
        doc->AddElement(LinkedRect(0, ""));
        return doc;
    }

    // Returns nothing; callers tell success by the modified flag and the file's bytes. The name
    // goes through FileNameFromBytes, so it may hold bytes that are not UTF-8.
    void SaveAs(CDravikDoc* doc, const std::string& path)
    {
        m_prompts->saveName = FileNameFromBytes(path);
        doc->SaveAs(Frame());
    }

private slots:
    // Called by the test framework after each test. Deferred deletions are sent explicitly because
    // processEvents alone does not promise to deliver them, and the prompts go last, when nothing
    // is left to ask them.
    void cleanup()
    {
        m_app.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        m_prompts.reset();
    }

    // The pane is clicked on links that would run a script, read a local
    // file or reach the network; a page with a script and remote pictures
    // is loaded; a local server counts what reaches it.
    void previewRunsNothingReachesNothingAndFollowsNoLink()
    {
        if (!CSvgViewHtml::IsWebEngineAvailable())
            QSKIP("no web browser component here");
        QTcpServer server;
        // No port is given, so the system picks a free one and parallel runs do not collide.
        QVERIFY(server.listen(QHostAddress::LocalHost));
        int requests = 0;
        // Counts connections, not finished requests, so even an attempt the page abandons is seen.
        connect(&server, &QTcpServer::newConnection, this, [&] { ++requests; });
        const std::string site = "http://127.0.0.1:" + std::to_string(server.serverPort());
        const std::string secret = Path("secret.txt");
        WriteFileAtomically(secret, std::string("secret"));

        DesktopOpener desktop;
        // Without these handlers a link passed on would start the real desktop browser or mail
        // program. The handler object is local, so the registrations are undone at the end.
        for (const char* scheme : { "http", "https", "mailto" })
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &desktop, "open");

        StartApp();
        CDravikDoc* doc = m_app->OnFileNew();
        // Leaves two traces if it runs: a changed page title and a connection to the server.
        const std::string script = "javascript:document.title='ran';fetch('" + site + "/script')";
        const std::string links[] = { script, site + "/link", "file://" + secret,
                                      "data:text/html,<script>document.title='ran'</script>" };
        for (int i = 0; i < 4; ++i)
            doc->AddElement(LinkedRect(i * 90, links[i]));
        CSvgViewHtml* pane = Frame()->ActiveChild()->GetPreviewView();
        QWebEngineView* browser = pane->GetBrowser();
        QVERIFY(browser);
        // Both spies are attached before Preview, so a signal sent early is not missed.
        QSignalSpy loads(pane, &CSvgViewHtml::previewLoaded);
        QSignalSpy refusals(pane, &CSvgViewHtml::linkRefused);
        QVERIFY(doc->Preview());
        QVERIFY(loads.wait(kLoadTimeoutMs));
        QCOMPARE(loads.first().first().toBool(), true);
        Wait(800); // drawn, so that clicks reach the links
        const QString title = browser->title();
        const QUrl shown = browser->url();

        // Yes is answered throughout, so a refusal below comes from the link's kind and not from
        // the user's answer.
        m_prompts->yesNoAnswer = true;
        for (int i = 0; i < 4; ++i) {
            // Rectangles are 80 wide and 90 apart, so the centres are at x = 40, 130, 220 and 310.
            // This relies on the page showing the drawing unscaled from its top left corner.
            const QPoint centre(i * 90 + 40, 40);
            // The web view draws and takes input in an inner widget, its focus proxy; events sent
            // to the view itself would not reach the page.
            QWidget* target = browser->focusProxy();
            QTest::mouseMove(target, centre);
            QTest::mousePress(target, Qt::LeftButton, {}, centre);
            QTest::mouseRelease(target, Qt::LeftButton, {}, centre, 50);
            Wait(400);
        }
        Wait(500);
        QCOMPARE(browser->title(), title);
        QCOMPARE(browser->url(), shown);
        QCOMPARE(requests, 0);
        // The web address is asked about, then handed to the desktop.
        QCOMPARE(m_prompts->questions,
                 QStringList { QStringLiteral("Open %1 in your browser?").arg(QString::fromStdString(site + "/link")) });
        QCOMPARE(desktop.opened, QList<QUrl> { QUrl(QString::fromStdString(site + "/link")) });
        // The others are refused, each with a line in the status bar.
        QCOMPARE(refusals.size(), 3);
        // Refusals come in the order of the clicks: the first, third and fourth rectangle. The
        // second was the web address.
        QVERIFY(refusals[0].first().toString().contains(QStringLiteral("javascript:document.title")));
        QVERIFY(refusals[1].first().toString().contains(QString::fromStdString("file://" + secret)));
        QVERIFY(refusals[2].first().toString().contains(QStringLiteral("data:text/html")));
        QCOMPARE(Frame()->statusBar()->currentMessage(), refusals[2].first().toString());

        // A page that would run a script and fetch pictures from the network
        // and the disk, put where the preview file is: nothing runs, nothing
        // is fetched.
        const std::string hostile = "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink'>"
                                    "<script>document.title='ran';fetch('" + site + "/fetch')</script>"
                                    "<image x='0' y='0' width='10' height='10' xlink:href='" + site + "/image'/>"
                                    "<image x='0' y='0' width='10' height='10' xlink:href='file://" + secret + "'/>"
                                    "<rect width='50' height='50' onload=\"fetch('" + site + "/onload')\"/></svg>";
        WriteFileAtomically(FileNameToBytes(doc->GetPreviewPath()), hostile);
        loads.clear();
        // Only the hint is sent. Calling Preview again would write the document's own drawing over
        // the page just placed there.
        doc->UpdateAllViews(nullptr, CDravikDoc::hintPreviewWritten);
        QVERIFY(loads.wait(kLoadTimeoutMs));
        Wait(800);
        // Compared with "ran" and not with the earlier title, since loading another page may
        // change the title for harmless reasons.
        QVERIFY(browser->title() != QStringLiteral("ran"));
        QCOMPARE(requests, 0);
        for (const char* scheme : { "http", "https", "mailto" })
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }

    void stalePreviewFilesAreRemovedAtStart()
    {
        const QString folder = CDravikDoc::PreviewFolder();
        QVERIFY(!folder.isEmpty());
        // A process that has ended, one that runs (this one), and init.
        const pid_t ended = fork();
        if (ended == 0)
            _exit(0);
        QVERIFY(ended > 0);
        // The child must be reaped: until then it remains as a zombie and its process number still
        // counts as in use.
        waitpid(ended, nullptr, 0);
        // The number between "svg" and the dash names the process that owns the file, and decides
        // whether it is stale.
        const QString stale = folder + QStringLiteral("/svg%1-AbCdEf.svg").arg(ended);
        const QString mine = folder + QStringLiteral("/svg%1-AbCdEf.svg").arg(getpid());
        // Process 1 is running but normally belongs to another user, so a check that may not
        // signal it must still take it as alive.
        const QString init = folder + QStringLiteral("/svg1-AbCdEf.svg");
        for (const QString& path : { stale, mine, init })
            WriteFileAtomically(FileNameToBytes(path), std::string("<svg/>"));
        // The files have to exist before this, as the clean-up happens during start.
        StartApp();
        QVERIFY(!QFile::exists(stale));
        QVERIFY(QFile::exists(mine));
        QVERIFY(QFile::exists(init));
        QFile::remove(mine);
        QFile::remove(init);
    }

    void protectedAndHardLinkedFilesAreReplacedOnlyAfterAQuestion()
    {
        StartApp();
        CDravikDoc* doc = NewDocument();
        const std::string readOnly = Path("read-only.dkd");
        WriteFileAtomically(readOnly, std::string("old"));
        // Replacing a file by renaming another over it needs write permission on the folder only,
        // so the read-only mode would not stop the save by itself. Hence the question.
        QCOMPARE(::chmod(readOnly.c_str(), 0444), 0);

        SaveAs(doc, readOnly);
        QCOMPARE(m_prompts->questions, QStringList { QStringLiteral("read-only.dkd is read-only.\nReplace it anyway?") });
        QCOMPARE(Bytes(readOnly), std::string("old"));
        QVERIFY(doc->IsModified());
        // A refused Save As must not adopt the name either, or the next plain Save would aim at
        // the protected file.
        QVERIFY(doc->GetPathName().isEmpty());

        m_prompts->yesNoAnswer = true;
        SaveAs(doc, readOnly);
        QVERIFY(!doc->IsModified());
        QCOMPARE(Bytes(readOnly).substr(0, 2), std::string("\xFF\xFF"));
        // The new file takes over the mode of the one it replaced.
        QCOMPARE(ModeOf(readOnly), 0444);

        // Save SVG asks too.
        m_prompts->questions.clear();
        m_prompts->yesNoAnswer = false;
        const std::string svg = Path("read-only.svg");
        WriteFileAtomically(svg, std::string("old"));
        QCOMPARE(::chmod(svg.c_str(), 0444), 0);
        m_prompts->saveName = QString::fromStdString(svg);
        QVERIFY(!doc->SaveSvg(Frame()));
        QCOMPARE(m_prompts->questions.size(), 1);
        QCOMPARE(Bytes(svg), std::string("old"));

        // A file of two names: the other keeps the old content.
        const std::string linked = Path("linked.dkd");
        const std::string otherName = Path("other-name.dkd");
        WriteFileAtomically(linked, std::string("old"));
        QCOMPARE(::link(linked.c_str(), otherName.c_str()), 0);
        m_prompts->questions.clear();
        m_prompts->yesNoAnswer = true;
        // Makes the document modified again, so that the cleared flag below proves this save and
        // not the previous one.
        doc->AddElement(LinkedRect(100, ""));
        SaveAs(doc, linked);
        QCOMPARE(m_prompts->questions,
                 QStringList { QStringLiteral(
                     "linked.dkd has another name (a hard link), which will keep the old content.\nSave anyway?") });
        QVERIFY(!doc->IsModified());
        // The save puts a new file under the one name and does not write into the shared one.
        QCOMPARE(Bytes(otherName), std::string("old"));
        QVERIFY(Bytes(linked) != "old");
    }

    void savingThroughASymbolicLinkKeepsIt()
    {
        StartApp();
        CDravikDoc* doc = NewDocument();
        QCOMPARE(::mkdir(Path("real").c_str(), 0700), 0);
        const std::string target = Path("real/plan.dkd");
        WriteFileAtomically(target, std::string("old"));
        QCOMPARE(::symlink(target.c_str(), Path("plan.dkd").c_str()), 0);
        SaveAs(doc, Path("plan.dkd"));
        QVERIFY(!doc->IsModified());
        struct stat info { };
        // lstat looks at the link itself; stat would follow it and report a regular file in either
        // case.
        QCOMPARE(::lstat(Path("plan.dkd").c_str(), &info), 0);
        QVERIFY(S_ISLNK(info.st_mode));
        CSvgDocument reread;
        reread.LoadFile(target);
        QCOMPARE(reread.GetCount(), 1);
        // Hidden names are listed too, so a temporary file left beside the target would show up.
        QCOMPARE(QDir(m_dir.filePath(QStringLiteral("real"))).entryList(QDir::Files | QDir::Hidden),
                 QStringList { QStringLiteral("plan.dkd") });
    }

    // From the command line, through Save and the recent-file list; a name
    // decoded with replacement characters would find the decoy instead.
    void namesThatAreNotUtf8OpenAndSaveUnderTheirBytes()
    {
        // The byte FF never occurs in UTF-8. The decoy's three bytes EF BF BD are the encoding of
        // U+FFFD, which an ordinary decoder puts in place of such a byte.
        const std::string path = Path("plan\xff.dkd");
        const std::string decoy = Path("plan\xef\xbf\xbd.dkd");
        {
            CSvgDocument drawing;
            drawing.Add(LinkedRect(0, ""));
            drawing.SaveFile(path);
        }
        WriteFileAtomically(decoy, std::string("not a drawing"));

        StartApp({ FileNameFromBytes(path) });
        QVERIFY(m_prompts->messages.isEmpty());
        CDravikDoc* doc = Frame()->ActiveDocument();
        QVERIFY(doc);
        QCOMPARE(FileNameToBytes(doc->GetPathName()), path);
        // The title is for display, so here the odd byte does appear as U+FFFD.
        QCOMPARE(doc->GetTitle(), QStringLiteral("plan\uFFFD.dkd"));
        doc->AddElement(LinkedRect(100, ""));
        QVERIFY(doc->Save(Frame()));
        CSvgDocument reread;
        reread.LoadFile(path);
        QCOMPARE(reread.GetCount(), 2);
        QCOMPARE(Bytes(decoy), std::string("not a drawing"));

        // The recent-file list keeps the bytes across a restart.
        m_app.reset();
        // The old application is gone by now, which lets its settings reach the file and frees the
        // prompts for replacement.
        StartApp();
        QVERIFY(!m_app->RecentFiles().Files().isEmpty());
        QCOMPARE(FileNameToBytes(m_app->RecentFiles().Files().first()), path);
        m_app->OpenRecentFile(0);
        QVERIFY(Frame()->ActiveDocument());
        QCOMPARE(Frame()->ActiveDocument()->GetSvgDocument()->GetCount(), 2);
    }

    void dialogNamesResolveToTheBytesTheyStandFor()
    {
        QCOMPARE(::mkdir(Path("n\xfe").c_str(), 0700), 0);
        const std::string file = Path("n\xfe/x\xff.dkd");
        WriteFileAtomically(file, std::string("x"));
        // As a file dialog shows and returns them.
        const QString shown = m_dir.path() + QStringLiteral("/n\uFFFD/x\uFFFD.dkd");
        // Both the folder and the file name have to be matched against what is on disk, one path
        // component at a time or otherwise.
        QCOMPARE(FileNameToBytes(ResolveDialogFileName(shown)), file);
        // A new name is kept as typed.
        const QString typed = m_dir.path() + QStringLiteral("/n\uFFFD/new\uFFFD.dkd");
        // The folder exists and resolves to its byte FE; no file matches the new name, so its
        // U+FFFD is written out as EF BF BD.
        QCOMPARE(FileNameToBytes(ResolveDialogFileName(typed)), Path("n\xfe/new\xef\xbf\xbd.dkd"));
    }
};

int main(int argc, char** argv)
{
    RegisterEditingClasses();
    // Runs without a display unless the caller has chosen a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Nothing of the user's own: settings, caches and run-time files go to a
    // folder of this run.
    QTemporaryDir home;
    // These must be set before QApplication and the first use of a standard path.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QStringLiteral("data"))));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(home.filePath(QStringLiteral("cache"))));
    QDir().mkpath(home.filePath(QStringLiteral("runtime")));
    // A run-time folder is expected to be open to its owner alone.
    QFile::setPermissions(home.filePath(QStringLiteral("runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Set even where the session has its own, so the clean-up of stale previews works on this
    // run's folder only.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(home.filePath(QStringLiteral("runtime"))));
    PrepareEditorEnvironment();
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("DraVikTest"));
    QCoreApplication::setApplicationName(QStringLiteral("DraVikTest"));
    InstallQtMeasuringDC();
    CSplashWnd::EnableSplashScreen(false);
    EditorSafetyTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "EditorSafetyTest.moc"
