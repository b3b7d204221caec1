// The editor in German: started with LANGUAGE=de, every menu (the main
// window's, the document's, the context menus), every toolbar tip, status
// prompt and status-bar text, every dialog and the messages of the windows
// and of the command line must be German. A text counts as English when it
// holds a word of the English word lists that the German list lacks, or an
// English key name in a shortcut hint; a short allow-list takes names such
// as DraVik and SVG.
#include "app/Application.h"
#include "app/ChildFrame.h"
#include "app/CommandIds.h"
#include "app/DravikDoc.h"
#include "app/FileNames.h"
#include "app/MainFrame.h"
#include "app/MenuBuilder.h"
#include "app/PreviewView.h"
#include "app/QtUserChoices.h"
#include "app/RecoveryManager.h"
#include "app/SvgCodeDlg.h"
#include "app/Translators.h"
#include "app/dialogs/AnimationsDlg.h"
#include "app/dialogs/Dialogs.h"
#include "app/dialogs/TextPropsDlg.h"
#include "app/stencils/StencilPalette.h"
#include "app/support/EditorHarness.h"
#include "editing/EditDocument.h"
#include "editing/EditingClasses.h"
#include "editing/RecoveryFile.h"
#include "model/SvgAnimation.h"
#include "model/SvgElement.h"
#include "model/SvgList.h"
#include "model/kvFont.h"
#include "shapes/SvgShapeText.h"
#include "platform/Exceptions.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QFileDialog>
#include <QFontDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QMap>
#include <QMenuBar>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

#include <chrono>
#include <functional>

using namespace editor_harness;

namespace {

// Names that read the same in every language (Qt's own German names its
// plugins so too).
const QStringList kAllowed { QStringLiteral("DraVik"), QStringLiteral("SVG"), QStringLiteral("Qt"), QStringLiteral("OK"),
                             QStringLiteral("PNG"), QStringLiteral("PDF"), QStringLiteral("http"),
                             QStringLiteral("https"), QStringLiteral("mailto"), QStringLiteral("Plugin"),
                             QStringLiteral("Plugins") };
// Key names a German keyboard spells otherwise (Strg, Umschalt, Entf, Einfg).
const QStringList kEnglishKeys { QStringLiteral("Ctrl"), QStringLiteral("Shift"), QStringLiteral("Del"),
                                 QStringLiteral("Ins"), QStringLiteral("Backspace"), QStringLiteral("Esc") };

QSet<QString> ReadWords(const QStringList& paths)
{
    QSet<QString> words;
    for (const QString& path : paths) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        while (!file.atEnd())
            words.insert(QString::fromUtf8(file.readLine()).trimmed().toLower());
    }
    return words;
}

// Runs act on the next modal window that opens after the ones open now;
// the timer that waits for it is returned, to be stopped when none came.
QPointer<QTimer> OnNextModal(std::function<void(QWidget&)> act)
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
    return timer;
}

bool InFontDialog(const QWidget* widget)
{
    for (; widget; widget = widget->parentWidget())
        if (qobject_cast<const QFontDialog*>(widget))
            return true;
    return false;
}

// Inside one of Qt's dialogs (embedded, or the dialog itself) below top.
bool InQtDialog(const QWidget* widget, const QWidget* top)
{
    for (; widget && widget != top; widget = widget->parentWidget())
        if (qobject_cast<const QFontDialog*>(widget) || qobject_cast<const QFileDialog*>(widget)
            || qobject_cast<const QColorDialog*>(widget))
            return true;
    return widget != top || qobject_cast<const QFileDialog*>(top) || qobject_cast<const QColorDialog*>(top);
}

// text without the file names in it (any run holding a slash): the names
// of folders and files are the user's, not the program's.
QString WithoutPaths(QString text)
{
    static const QRegularExpression path(QStringLiteral("\\S*/\\S*"));
    return text.remove(path);
}

void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// What an editor that ended without closing leaves in folder: the recovery
// file of a drawing (saved as path; empty: never saved) and its session's
// lock file, which nobody holds. Returns the recovery file's name.
QString LeaveRecoveryFile(const QString& folder, const QString& session, const QString& path, const char* title)
{
    CEditDocument doc;
    auto rect = CreateElement(kindRect);
    rect->SetPoints(10, 10, 110, 60);
    doc.AddElement(std::move(rect));
    CRecoveryWriter writer(doc, CRecoveryHeader { FileNameToBytes(path), title, 1700000000000 });
    while (!writer.WriteUntil(std::chrono::steady_clock::time_point::max())) {
    }
    std::vector<std::uint8_t> bytes = writer.TakeBytes();
    SealRecoveryFile(bytes);
    QDir().mkpath(folder);
    const QString file = folder + QLatin1Char('/') + session + QStringLiteral("-1.dkr");
    WriteAll(file, QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
    WriteAll(folder + QLatin1Char('/') + session + QStringLiteral(".lock"), {});
    return file;
}

} // namespace

class TranslationTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QSet<QString> m_english, m_german;
    QStringList m_found; // "where: text" of each English text met
    int m_checked { 0 };  // texts looked at

    // The words of text that are English and not German.
    QStringList EnglishWordsOf(QString text) const
    {
        QStringList english;
        const qsizetype tab = text.indexOf(u'\t');
        if (tab >= 0) {
            for (const QString& key : text.mid(tab + 1).split(QRegularExpression(QStringLiteral("[+, ]"))))
                if (kEnglishKeys.contains(key))
                    english.append(key);
            text.truncate(tab);
        }
        text.remove(u'&');
        static const QRegularExpression word(QStringLiteral("[A-Za-zÄÖÜäöüß]+"));
        for (auto match = word.globalMatch(text); match.hasNext();) {
            const QString w = match.next().captured();
            if (w.size() < 2 || kAllowed.contains(w))
                continue;
            const QString lower = w.toLower();
            if (m_english.contains(lower) && !m_german.contains(lower))
                english.append(w);
        }
        return english;
    }

    void Check(const QString& where, const QString& text)
    {
        m_checked += text.isEmpty() ? 0 : 1;
        const QStringList english = EnglishWordsOf(text);
        if (!english.isEmpty())
            m_found.append(QStringLiteral("%1: \"%2\" (%3)").arg(where, text, english.join(QStringLiteral(", "))));
    }

    void CheckAction(const QString& where, QAction* action)
    {
        if (action->isSeparator())
            return;
        const QString name = where + QStringLiteral(" > ") + action->text();
        Check(name, action->text());
        Check(name + QStringLiteral(" (status prompt)"), action->statusTip());
        Check(name + QStringLiteral(" (tip)"), action->toolTip());
        Check(name + QStringLiteral(" (what's this)"), action->whatsThis());
        if (QMenu* menu = action->menu())
            CheckMenu(name, menu);
    }

    void CheckMenu(const QString& where, QMenu* menu)
    {
        Check(where, menu->title());
        emit menu->aboutToShow(); // the Window menu fills its list then
        for (QAction* action : menu->actions())
            CheckAction(where, action);
        CheckKeys(where, menu->actions());
    }

    // In one menu no two entries share an accelerator letter, and a
    // shortcut named after the tab is the entry's first key as a German
    // keyboard names it.
    void CheckKeys(const QString& where, const QList<QAction*>& actions)
    {
        static const QRegularExpression mnemonic(QStringLiteral("&([^&])"));
        QMap<QChar, QString> letters;
        for (QAction* action : actions) {
            if (action->isSeparator() || !action->isVisible())
                continue;
            const QString text = action->text();
            if (const auto match = mnemonic.match(text); match.hasMatch()) {
                const QChar letter = match.captured(1).front().toLower();
                if (letters.contains(letter))
                    m_found.append(QStringLiteral("%1: \"%2\" and \"%3\" share the accelerator %4")
                                       .arg(where, letters[letter], text, letter));
                letters.insert(letter, text);
            }
            const qsizetype tab = text.indexOf(u'\t');
            if (tab >= 0 && !action->shortcuts().isEmpty()
                && text.mid(tab + 1) != action->shortcuts().front().toString(QKeySequence::NativeText))
                m_found.append(QStringLiteral("%1: \"%2\" names another key than %3")
                                   .arg(where, text, action->shortcuts().front().toString(QKeySequence::NativeText)));
        }
    }

    // A window and every widget in it, as far as they show texts of the
    // program or of Qt; lists and edits show the user's data and are left.
    void CheckWidget(const QString& where, QWidget* widget)
    {
        QList<QWidget*> widgets { widget };
        widgets += widget->findChildren<QWidget*>();
        for (QWidget* w : widgets) {
            const QString name = where + QStringLiteral(" / ") + w->metaObject()->className();
            if (w->isWindow())
                Check(name + QStringLiteral(" (title)"), w->windowTitle());
            Check(name + QStringLiteral(" (tip)"), w->toolTip());
            Check(name + QStringLiteral(" (what's this)"), w->whatsThis());
            Check(name + QStringLiteral(" (status prompt)"), w->statusTip());
            if (auto* label = qobject_cast<QLabel*>(w))
                Check(name, label->text());
            else if (auto* button = qobject_cast<QAbstractButton*>(w))
                Check(name, button->text());
            else if (auto* group = qobject_cast<QGroupBox*>(w))
                Check(name, group->title());
            else if (auto* dock = qobject_cast<QDockWidget*>(w))
                Check(name, dock->windowTitle());
            else if (auto* bar = qobject_cast<QToolBar*>(w)) {
                Check(name, bar->windowTitle());
                for (QAction* action : bar->actions())
                    CheckAction(name, action);
            } else if (auto* combo = qobject_cast<QComboBox*>(w); combo && !combo->isEditable() && !InFontDialog(w)
                                                                   && combo->objectName() != QLatin1String("lookInCombo")) {
                // (The font dialog's list of scripts names them as Unicode
                // does; the file dialog's folder list shows folders.)
                for (int i = 0; i < combo->count(); ++i) {
                    Check(name, combo->itemText(i));
                    Check(name, combo->itemData(i, Qt::AccessibleTextRole).toString());
                }
            } else if (auto* table = qobject_cast<QTableWidget*>(w)) {
                for (int column = 0; column < table->columnCount(); ++column)
                    if (QTableWidgetItem* header = table->horizontalHeaderItem(column))
                        Check(name, header->text());
                for (int row = 0; row < table->rowCount(); ++row)
                    if (QTableWidgetItem* item = table->item(row, 0))
                        Check(name, item->text());
            } else if (auto* tree = qobject_cast<QTreeWidget*>(w)) {
                for (int column = 0; column < tree->columnCount(); ++column)
                    Check(name, tree->headerItem()->text(column));
            }
        }
        for (QAction* action : widget->actions())
            if (!action->menu())
                Check(where + QStringLiteral(" (action)"), action->text());
    }

    // No two controls of one of the program's dialogs share an accelerator
    // letter (Qt's own dialogs inside it have theirs).
    void CheckDialogKeys(const QString& where, QWidget& dialog)
    {
        static const QRegularExpression mnemonic(QStringLiteral("&([^&])"));
        QMap<QChar, QString> letters;
        for (QWidget* w : dialog.findChildren<QWidget*>()) {
            if (InQtDialog(w, &dialog))
                continue;
            QString text;
            if (auto* label = qobject_cast<QLabel*>(w))
                text = label->text();
            else if (auto* button = qobject_cast<QAbstractButton*>(w))
                text = button->text();
            else if (auto* group = qobject_cast<QGroupBox*>(w))
                text = group->title();
            if (const auto match = mnemonic.match(text); match.hasMatch()) {
                const QChar letter = match.captured(1).front().toLower();
                if (letters.contains(letter))
                    m_found.append(QStringLiteral("%1: \"%2\" and \"%3\" share the accelerator %4")
                                       .arg(where, letters[letter], text, letter));
                letters.insert(letter, text);
            }
        }
    }

    // Opens a dialog through open and checks it, then the ones it opens
    // through its buttons (inner: the ids of those buttons); alsoCheck,
    // when given, checks what else the open dialog shows.
    void CheckDialog(const QString& where, const std::function<void()>& open, const QList<int>& inner = {},
                     const std::function<void(QWidget&)>& alsoCheck = {})
    {
        QStringList seen;
        const auto openAndCheck = [&](const QString& name, const std::function<void()>& opening,
                                      const std::function<void(QWidget&)>& within) {
            const QPointer<QTimer> waiting = OnNextModal([&, name](QWidget& dialog) {
                seen.append(name);
                CheckWidget(name, &dialog);
                CheckDialogKeys(name, dialog);
                within(dialog);
                dialog.close();
            });
            opening();
            delete waiting.data();
        };
        openAndCheck(where, open, [&](QWidget& dialog) {
            if (alsoCheck)
                alsoCheck(dialog);
            for (int id : inner)
                if (auto* button = dialog.findChild<QAbstractButton*>(QString::number(id)))
                    openAndCheck(where + QStringLiteral(" > ") + button->text(), [button] { button->click(); },
                                 [](QWidget&) { });
        });
        QVERIFY2(seen.size() == 1 + inner.size(), qPrintable(where + QStringLiteral(": ") + seen.join(u',')));
    }

    void ExpectNoEnglish()
    {
        const QStringList found = std::exchange(m_found, {});
        QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("still in English:\n") + found.join(u'\n')));
    }

private slots:
    void initTestCase()
    {
        QCOMPARE(qgetenv("LANGUAGE"), QByteArray("de"));
        // As the editor starts: the translations, the font dialog.
        InstallTranslators(*QCoreApplication::instance());
        SetFontPicker(PickFontForModel);
        m_english = ReadWords({ QStringLiteral("/usr/share/dict/british-english"),
                                QStringLiteral("/usr/share/dict/american-english") });
        m_german = ReadWords({ QStringLiteral("/usr/share/dict/ngerman") });
        QVERIFY2(m_english.size() > 50000 && m_german.size() > 100000,
                 "the word lists (wbritish, wamerican, wngerman) are missing");
    }

    // The detector itself: English is found, German and names pass.
    void detectorTellsEnglishFromGerman_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("english");
        QTest::newRow("English menu text") << QStringLiteral("&Open...\tCtrl+O") << true;
        QTest::newRow("German menu text") << QStringLiteral("Ö&ffnen...\tStrg+O") << false;
        QTest::newRow("English key in a German text") << QStringLiteral("&Löschen\tDel") << true;
        QTest::newRow("English prompt") << QStringLiteral("Save the active document") << true;
        QTest::newRow("German prompt") << QStringLiteral("Das aktive Dokument speichern") << false;
        QTest::newRow("names") << QStringLiteral("DraVik SVG") << false;
        QTest::newRow("one English word") << QStringLiteral("Als SVG saving") << true;
    }

    void detectorTellsEnglishFromGerman()
    {
        QFETCH(QString, text);
        QFETCH(bool, english);
        QCOMPARE(!EnglishWordsOf(text).isEmpty(), english);
    }

    // The main window without and with a drawing: its menus, toolbars,
    // status bar; the document window's toolbar, panes and stencil bar;
    // the drawing's context menus for one and for several shapes.
    void menusToolbarsAndStatusPromptsAreGerman()
    {
        Editor editor(m_dir.path());
        QVERIFY(editor.Started());
        CMainFrame* frame = editor.Frame();
        for (QAction* menu : frame->menuBar()->actions())
            CheckAction(QStringLiteral("main window"), menu);
        CheckKeys(QStringLiteral("main window's menu bar"), frame->menuBar()->actions());
        CheckWidget(QStringLiteral("main window"), frame);
        for (QLabel* pane : frame->statusBar()->findChildren<QLabel*>())
            Check(QStringLiteral("status bar"), pane->text());

        CDravikDoc* doc = editor.App().OnFileNew();
        QVERIFY(doc);
        Settle();
        for (QAction* menu : frame->menuBar()->actions())
            CheckAction(QStringLiteral("document"), menu);
        CheckKeys(QStringLiteral("document's menu bar"), frame->menuBar()->actions());
        CheckWidget(QStringLiteral("document"), frame);

        auto text = CreateElement(kindText);
        text->SetPoints(10, 10, 100, 60);
        for (int count : { 1, 2 }) {
            CContextMenu context(frame->Actions().Map());
            QMenu* menu = context.Build(text.get(), count, true, true);
            QVERIFY(menu && !menu->isEmpty());
            CheckMenu(QStringLiteral("context menu of %1 shapes").arg(count), menu);
        }
        // Menu texts, prompts and tips of a hundred commands at least.
        QVERIFY2(m_checked > 300, qPrintable(QString::number(m_checked)));
        ExpectNoEnglish();
    }

    // Every dialog of the editor, with the dialogs it opens.
    void dialogsAreGerman()
    {
        Editor editor(m_dir.path());
        QVERIFY(editor.Started());
        CMainFrame* frame = editor.Frame();
        editor.App().OnFileNew();
        Settle();

        struct Shape {
            const char* name;
            int kind;
        };
        for (const Shape& shape : { Shape { "Rectangle", kindRect }, Shape { "Line", kindLine },
                                    Shape { "Ellipse", kindEllipse } }) {
            auto element = CreateElement(shape.kind);
            element->SetPoints(10, 10, 200, 100);
            CheckDialog(QString::fromLatin1(shape.name), [&] { RunElementPropertiesDialog(nullptr, *element); });
        }
        auto text = CreateElement(kindText);
        text->SetPoints(10, 10, 200, 100);
        CheckDialog(QStringLiteral("Text"), [&] { RunTextPropertiesDialog(nullptr, *text->GetShape()->GetText()); },
                    { IDC_FONT });

        CSvgAnimationList animations;
        animations.Add(std::make_unique<CSvgAnimation>());
        CheckDialog(QStringLiteral("Animations"), [&] { RunEditAnimationsDialog(nullptr, animations); },
                    { IDC_ANIMATION_NEW });
        CheckDialog(QStringLiteral("Stencils"), [&] { frame->RunCommand(ID_FILE_STENCILS); });
        CheckDialog(QStringLiteral("About"), [&] { frame->RunCommand(ID_APP_ABOUT); });
        CheckDialog(QStringLiteral("Line colour"), [&] {
            COLORREF colour = 0;
            CQtUserChoices().PickColour(colour);
        });
        // The desktop's file dialog under the program's title and filter.
        frame->ActiveChild()->GetDocument()->AddElement(CreateElement(kindRect));
        frame->ActiveChild()->GetDocument()->SetPrompts(nullptr);
        CheckDialog(QStringLiteral("Save SVG"), [&] { frame->RunCommand(ID_FILE_SAVE_SVG); });

        CSvgCodeDlg code(QStringLiteral("<svg/>"));
        CheckWidget(QStringLiteral("View SVG"), &code);
        ExpectNoEnglish();
    }

    // The windows' messages: the question before closing a changed
    // drawing, the preview's button and state line.
    void messagesAreGerman()
    {
        Editor editor(m_dir.path());
        QVERIFY(editor.Started());
        CDravikDoc* doc = editor.App().OnFileNew();
        doc->AddElement(CreateElement(kindRect));
        editor.prompts.answer = CShellPrompts::SaveAnswer::cancel;
        editor.Frame()->RunCommand(ID_FILE_CLOSE);
        QCOMPARE(editor.prompts.questions.size(), 1);
        Check(QStringLiteral("closing a changed drawing"), editor.prompts.questions.front());
        CheckWidget(QStringLiteral("preview"), editor.Frame()->ActiveChild()->GetPreviewView());
        // The model's messages, as the file layer reports them.
        Check(QStringLiteral("damaged file"), QString::fromStdString(CArchiveException(CArchiveException::badIndex,
                                                                                         "a.dkd").GetErrorMessage()));
        ExpectNoEnglish();
    }

    // The stencil bar: each thumbnail's tip names its element's kind, for
    // every kind there is.
    void stencilTipsAreGerman()
    {
        Editor editor(m_dir.path());
        QVERIFY(editor.Started());
        CStencilPalette* palette = FindStencilPalette(editor.Frame());
        QVERIFY(palette);
        CSvgList kinds;
        for (int kind = kindLine; kind <= kindArc; ++kind) {
            auto element = CreateElement(kind);
            element->SetPoints(10 + 50 * kind, 10, 50 + 50 * kind, 40);
            kinds.Add(std::move(element));
        }
        const int count = kinds.GetSize();
        QVERIFY(QDir().mkpath(palette->GetFolder()));
        kinds.WriteStencil(FileNameToBytes(QDir(palette->GetFolder()).filePath(QStringLiteral("kinds.dks"))));
        kinds.DeleteAll();
        QVERIFY(palette->OpenStencil(QStringLiteral("kinds.dks")));
        QListWidget* list = palette->GetList();
        QCOMPARE(list->count(), count);
        QSet<QString> tips;
        for (int i = 0; i < list->count(); ++i) {
            Check(QStringLiteral("stencil bar (tip)"), list->item(i)->toolTip());
            tips.insert(list->item(i)->toolTip());
        }
        QCOMPARE(tips.size(), count);
        ExpectNoEnglish();
    }

    // Recovery at start: the dialog and the drawings it lists, the question
    // before discarding, and the message naming the recovery files that
    // cannot be read, one for each way a file is refused.
    void recoveryIsGerman()
    {
        Editor editor(m_dir.path());
        QVERIFY(editor.Started());
        const QString folder = m_dir.filePath(QStringLiteral("recovery"));
        LeaveRecoveryFile(folder, QStringLiteral("100.00000001"), {}, "DraVik7");
        LeaveRecoveryFile(folder, QStringLiteral("200.00000002"), m_dir.filePath(QStringLiteral("Plan.dkd")),
                          "Plan.dkd");
        const std::pair<const char*, std::function<void(QByteArray&)>> damages[] = {
            { "300.00000003", [](QByteArray& bytes) { bytes = "<svg/>"; } }, // no recovery file
            { "400.00000004", [](QByteArray& bytes) { bytes[16] = char(bytes[16] + 1); } }, // another version
            { "500.00000005", [](QByteArray& bytes) { bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 1); } },
        };
        for (const auto& [session, damage] : damages) {
            const QString file = LeaveRecoveryFile(folder, QString::fromLatin1(session), {}, "DraVik9");
            QFile read(file);
            QVERIFY(read.open(QIODevice::ReadOnly));
            QByteArray bytes = read.readAll();
            read.close();
            damage(bytes);
            WriteAll(file, bytes);
        }

        CRecoveryManager recovery(editor.prompts, folder);
        CheckDialog(QStringLiteral("Recover Drawings"), [&] { recovery.OfferRecovery(*editor.Frame()); }, {},
                    [&](QWidget& dialog) {
                        auto* list = dialog.findChild<QListWidget*>(QStringLiteral("recoveryList"));
                        QVERIFY(list);
                        QCOMPARE(list->count(), 2);
                        for (int i = 0; i < list->count(); ++i)
                            Check(QStringLiteral("Recover Drawings / entry"), WithoutPaths(list->item(i)->text()));
                        // Discard asks first; the script answers No.
                        dialog.findChild<QAbstractButton*>(QStringLiteral("discardButton"))->click();
                    });
        QCOMPARE(editor.prompts.questions.size(), 1);
        Check(QStringLiteral("discarding recovered drawings"), editor.prompts.questions.front());
        QCOMPARE(editor.prompts.messages.size(), 1);
        const QString damaged = editor.prompts.messages.front();
        for (const auto& [session, damage] : damages)
            QVERIFY2(damaged.contains(QLatin1String(session)), qPrintable(damaged));
        Check(QStringLiteral("recovery files that cannot be read"), WithoutPaths(damaged));
        ExpectNoEnglish();
    }

    // The command line, which has no Qt: its help and its messages.
    void commandLineIsGerman_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("help") << QStringList { QStringLiteral("--help") };
        QTest::newRow("help with Qt's options") << QStringList { QStringLiteral("--help-all") };
        QTest::newRow("unknown option") << QStringList { QStringLiteral("--zzz") };
        QTest::newRow("missing input") << QStringList { QStringLiteral("--export-filename=a.svg") };
        QTest::newRow("input not found") << QStringList { QStringLiteral("--export-filename=a.svg"),
                                                          QStringLiteral("/fehlt/a.dkd") };
        QTest::newRow("unknown output type") << QStringList { QStringLiteral("--export-filename=a.zzz"),
                                                              QStringLiteral("a.dkd") };
    }

    void commandLineIsGerman()
    {
        QFETCH(QStringList, arguments);
        QProcess dravik;
        dravik.start(QStringLiteral(DRAVIK_EXECUTABLE), arguments);
        QVERIFY(dravik.waitForFinished(30000));
        const QString output = QString::fromUtf8(dravik.readAllStandardOutput() + dravik.readAllStandardError());
        QVERIFY(!output.isEmpty());
        // Option names, file types, the names of the values (FILE, OUT,
        // <PIXELS>) and the arguments given are the same in every language.
        QString words = output;
        words.remove(QRegularExpression(QStringLiteral("(^|\\s|[„(])(-|\\.)[^\\s“)]*")));
        words.remove(QRegularExpression(QStringLiteral("<[^>\\s]+>|\\b[A-Z]{1,6}\\b")));
        for (const QString& line : words.split(u'\n'))
            Check(arguments.join(u' '), line);
        ExpectNoEnglish();

        // In German too, the command line answers without loading Qt.
        QProcess traced;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));
        traced.setProcessEnvironment(environment);
        traced.start(QStringLiteral(DRAVIK_EXECUTABLE), arguments);
        QVERIFY(traced.waitForFinished(30000));
        QVERIFY(!traced.readAllStandardError().contains("libQt6"));
    }
};

int main(int argc, char** argv)
{
    RegisterEditingClasses();
    return RunTests<TranslationTest>(argc, argv);
}

#include "TranslationTest.moc"
