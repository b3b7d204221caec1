// How the command line is read, case by case: Qt's options kept for Qt, the
// export's options and their refusals, the outputs an export plans; and the
// help laid out as QCommandLineParser lays it out, Qt's options as Qt names
// them.
#include "app/CommandLine.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Args = std::vector<std::string>;
using Action = CCommandLine::Action;

// Puts the program's name in front of the case's arguments, because CCommandLine is given the
// whole argument list, as main receives it. That name comes back as the first of Qt's arguments,
// so the tables can leave it out.
CCommandLine Read(const Args& arguments)
{
    Args all { "dravik" };
    all.insert(all.end(), arguments.begin(), arguments.end());
    return CCommandLine(all);
}

// Writes a list as one line, so that a table can state it as a single string. The space goes in
// only once there is text, so no line starts with one and an empty list gives "". The boundaries
// are lost: { "a b" } and { "a", "b" } read the same, so a case that depends on where an argument
// ends needs another comparison.
std::string Joined(const std::vector<std::string>& parts)
{
    std::string text;
    for (const std::string& part : parts)
        text += (text.empty() ? "" : " ") + part;
    return text;
}

// Runs the parsed export through PlanExports and writes each output as "name:type", in the order
// planned. A planned output without a type shows as its bare name: "--export-filename=out.txt" is
// accepted here and gives "out.txt", while "out.svg" gives "out.svg:svg".
std::string Outputs(const CCommandLine& commandLine)
{
    std::vector<std::string> outputs;
    for (const PlannedExport& planned : PlanExports(commandLine.GetExport()))
        outputs.push_back(planned.output + (planned.format ? ":" + std::string(TypeName(*planned.format)) : ""));
    return Joined(outputs);
}

} // namespace

// Qt's options, with one dash or two, the value after "=" or as the next
// argument, go to Qt as Qt reads them, in order, and are no files; "--"
// ends them as it ends the program's own.
TEST(CommandLineOptions, QtOptionsAreHandedToQt)
{
    // Both expectations are in the form Joined gives, so an empty string means that no argument is
    // left on that side.
    struct Case {
        Args arguments;
        std::string qt;    // what Qt sees after the program's name
        std::string files; // the files left
    };
    // Whatever the spelling, Qt is expected to get one dash and the value as an argument of its
    // own: "--platform=offscreen" becomes "-platform offscreen". An option that takes a value
    // takes the next argument even when that starts with a dash, as "-title-" does after
    // "-qwindowtitle". After "--" the same words "-reverse" and "-platform" are files, and Qt's
    // side stays empty. The program's own "--export-type=svg" shows up on neither side.
    const std::vector<Case> cases {
        { { "-platform", "offscreen", "plan.dkd" }, "-platform offscreen", "plan.dkd" },
        { { "--platform=offscreen", "plan.dkd" }, "-platform offscreen", "plan.dkd" },
        { { "-style=fusion", "-reverse", "a.dkd", "--style", "windows" }, "-style fusion -reverse -style windows",
          "a.dkd" },
        { { "-qwindowtitle", "-title-", "-display", ":3", "-geometry", "10x10+0+0", "-widgetcount" },
          "-qwindowtitle -title- -display :3 -geometry 10x10+0+0 -widgetcount", "" },
        { { "-stylesheet", "look.qss", "-plugin", "evdevtouch", "-session", "s1", "-platformtheme", "gtk3" },
          "-stylesheet look.qss -plugin evdevtouch -session s1 -platformtheme gtk3", "" },
        { { "-qmljsdebugger=port:1234", "-platformpluginpath", "/p", "-qwindowgeometry", "1x1", "-qwindowicon", "i" },
          "-qmljsdebugger port:1234 -platformpluginpath /p -qwindowgeometry 1x1 -qwindowicon i", "" },
        { { "--", "-reverse", "-platform" }, "", "-reverse -platform" },
        { { "-platform", "offscreen", "--export-type=svg", "in.dkd" }, "-platform offscreen", "in.dkd" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Joined(c.arguments));
        const CCommandLine commandLine = Read(c.arguments);
        // A refusal ends the whole test here, with its message, since the lists of a refused
        // command line would say nothing about the sorting.
        ASSERT_NE(commandLine.GetAction(), Action::error) << commandLine.GetError();
        const std::vector<std::string>& qt = commandLine.GetQtArguments();
        // Both front() and begin() + 1 below are undefined on an empty vector, so this has to stop
        // the test and not merely report.
        ASSERT_FALSE(qt.empty());
        EXPECT_EQ(qt.front(), "dravik");
        // The program's name is skipped. When it is the only entry the range is empty and gives
        // "", which is what the "--" case expects.
        EXPECT_EQ(Joined({ qt.begin() + 1, qt.end() }), c.qt);
        EXPECT_EQ(Joined(commandLine.GetFiles()), c.files);
    }
}

// What each command line asks for: the action, the export's outputs with
// their types, its options; or the refusal, whose message is given in part.
TEST(CommandLineOptions, EachCommandLineAsksForWhatItSays)
{
    // Only the column that belongs to the action is compared: outputs for exportFiles, error for
    // error. Text put in the other column of a row is ignored.
    struct Case {
        Args arguments;
        Action action;
        std::string outputs; // of an export: "name:type ..."
        std::string error;   // part of the refusal
    };
    // Short options may be run together, so "-hv" asks for help and version, and help wins, while
    // "-plat" is read as four unknown letters. For outputs only the extension of the last path
    // part is replaced: "v1.2/plan" keeps its folder's dot, and ".hidden" is a name without an
    // extension. "svg,PNG,svg" counts as two types, so two inputs give four outputs. A PNG option
    // is accepted as soon as one of the types is PNG, as in "svg,png" with a width.
    const std::vector<Case> cases {
        { {}, Action::edit, "", "" },
        { { "-h" }, Action::help, "", "" },
        { { "--help-all" }, Action::helpAll, "", "" },
        { { "-hv" }, Action::help, "", "" },
        { { "--version" }, Action::version, "", "" },
        { { "-plat" }, Action::error, "", "Unknown options: p, l, a, t." },
        { { "-platform" }, Action::error, "", "Missing value after '-platform'." },
        { { "--reverse=1" }, Action::error, "", "Unexpected value after '--reverse'." },
        // Outputs named after the inputs, in every type asked for, once.
        { { "--export-type=svg,PNG,svg", "dir/a.dkd", "b.dks" }, Action::exportFiles,
          "dir/a.svg:svg dir/a.png:png b.svg:svg b.png:png", "" },
        { { "--export-type", "pdf", "v1.2/plan", ".hidden", "x.y.dkd" }, Action::exportFiles,
          "v1.2/plan.pdf:pdf .hidden.pdf:pdf x.y.pdf:pdf", "" },
        { { "--export-type=dkd,dks", "a.dkd" }, Action::exportFiles, "a.dkd:dkd a.dks:dks", "" },
        { { "--export-type=jpg", "a.dkd" }, Action::error, "", "'jpg' is not a type dravik writes" },
        { { "--export-type=,", "a.dkd" }, Action::error, "", "--export-type needs at least one type" },
        { { "--export-type=svg" }, Action::error, "", "An export needs an input file." },
        { { "--export-type=svg", "a.dkd", "./a.dkd", "a.dkd" }, Action::error, "",
          "a.dkd and a.dkd would both be written to a.svg." },
        { { "--export-type=svg", "a.dkd", "a.dks" }, Action::error, "", "a.dkd and a.dks would both be written" },
        // One named output.
        { { "--export-filename=out.svg", "a.dkd" }, Action::exportFiles, "out.svg:svg", "" },
        { { "--export-filename=out", "--export-type=png", "a.dkd" }, Action::exportFiles, "out:png", "" },
        { { "--export-filename=out.txt", "a.dkd" }, Action::exportFiles, "out.txt", "" },
        { { "--export-filename=-", "--export-type=svg", "a.dkd" }, Action::exportFiles, "-:svg", "" },
        { { "--export-filename=-", "a.dkd" }, Action::error, "", "needs --export-type" },
        { { "--export-filename=out.png", "--export-type=svg", "a.dkd" }, Action::error, "",
          "out.png names a .png file, but --export-type asks for svg." },
        { { "--export-filename=out", "--export-type=svg,png", "a.dkd" }, Action::error, "", "one type only" },
        { { "--export-filename=out.svg", "a.dkd", "b.dkd" }, Action::error, "", "exactly one input file" },
        // Pictures' options.
        { { "--export-width=5", "a.dkd" }, Action::error, "", "--export-width applies to an export" },
        { { "--max-megapixels=5", "a.dkd" }, Action::error, "", "--max-megapixels applies to an export" },
        { { "--export-type=svg", "--export-dpi=300", "a.dkd" }, Action::error, "",
          "--export-dpi sizes a PNG picture, and no PNG is asked for" },
        { { "--export-type=pdf", "--export-height=10", "a.dkd" }, Action::error, "", "no PNG is asked for" },
        { { "--export-type=svg,dkd", "--export-background=red", "a.dkd" }, Action::error, "",
          "--export-background applies to pictures" },
        { { "--export-type=png", "--export-dpi=300", "--export-width=5", "a.dkd" }, Action::error, "",
          "--export-dpi cannot be combined" },
        { { "--export-type=png", "--export-width=0", "a.dkd" }, Action::error, "", "from 1 to 32767" },
        { { "--export-type=png", "--export-height=40000", "a.dkd" }, Action::error, "", "from 1 to 32767" },
        { { "--export-type=png", "--export-dpi=-1", "a.dkd" }, Action::error, "", "--export-dpi needs" },
        { { "--export-type=png", "--export-background=#12345", "a.dkd" }, Action::error, "", "needs a colour" },
        { { "--export-type=png", "--export-background=bluish", "a.dkd" }, Action::error, "", "needs a colour" },
        { { "--export-type=png", "--export-area=1:1:0:5", "a.dkd" }, Action::error, "", "x0 < x1" },
        { { "--export-type=png", "--export-area=1:1:5", "a.dkd" }, Action::error, "", "x0:y0:x1:y1" },
        { { "--export-type=png", "--export-area=0:0:1:1", "--export-area-drawing", "a.dkd" }, Action::error, "",
          "exclude each other" },
        { { "--export-type=svg,png", "--export-width=64", "--export-area-drawing", "a.dkd" }, Action::exportFiles,
          "a.svg:svg a.png:png", "" },
        { { "--export-antialias=0", "--export-filename=a.svg", "a.dkd" }, Action::exportFiles, "a.svg:svg", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Joined(c.arguments));
        const CCommandLine commandLine = Read(c.arguments);
        // A wrong action is reported without stopping, so one run shows every row that differs.
        EXPECT_EQ(commandLine.GetAction(), c.action) << commandLine.GetError();
        if (c.action == Action::exportFiles) {
            EXPECT_EQ(Outputs(commandLine), c.outputs);
        }
        if (c.action == Action::error) {
            // Only a part is searched for, so the wording around it may change. An empty error in
            // a row would match any message and check nothing.
            EXPECT_NE(commandLine.GetError().find(c.error), std::string::npos) << commandLine.GetError();
        }
    }
}

// The values of the pictures' options, as the export receives them.
TEST(CommandLineOptions, PictureOptionsReachTheExport)
{
    // Zero stands for a size or resolution that was not given. The background is optional instead,
    // because the COLORREF 0 is black, a colour that can be asked for.
    struct Case {
        Args arguments;
        int width, height;
        double dpi;
        std::optional<COLORREF> background;
        std::optional<ExportArea> area;
    };
    // A three-digit colour doubles each digit in either case, so "#aBc" is AA, BB, CC. Colour
    // names are matched in any case too. An area may start at negative and fractional coordinates.
    const std::vector<Case> cases {
        { { "--export-width=640" }, 640, 0, 0, {}, {} },
        { { "--export-width", "640", "--export-height=480" }, 640, 480, 0, {}, {} },
        { { "--export-dpi=300.5" }, 0, 0, 300.5, {}, {} },
        { { "--export-background=#aBc" }, 0, 0, 0, RGB(0xAA, 0xBB, 0xCC), {} },
        { { "--export-background=#102030" }, 0, 0, 0, RGB(0x10, 0x20, 0x30), {} },
        { { "--export-background=WhiteSmoke" }, 0, 0, 0, RGB(0xF5, 0xF5, 0xF5), {} },
        { { "--export-area=-10.5:0:100:50" }, 0, 0, 0, {}, ExportArea { -10.5, 0, 100, 50 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Joined(c.arguments));
        // The sizes are refused unless a PNG is asked for, and an export without an input is
        // refused as well, so each case is wrapped in both and states just the option it is about.
        Args arguments { "--export-type=png" };
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        arguments.push_back("a.dkd");
        const CCommandLine commandLine = Read(arguments);
        ASSERT_EQ(commandLine.GetAction(), Action::exportFiles) << commandLine.GetError();
        const ExportOptions& options = commandLine.GetExport().options;
        EXPECT_EQ(options.width, c.width);
        EXPECT_EQ(options.height, c.height);
        // Exact comparison of doubles works because the values in the table, such as 300.5 and
        // -10.5, have exact binary forms. A value like 0.1 would rely on both sides rounding
        // alike.
        EXPECT_EQ(options.dpi, c.dpi);
        EXPECT_EQ(options.background, c.background);
        // This must stop the test on a mismatch: the block below dereferences options.area after
        // looking only at the expected area.
        ASSERT_EQ(options.area.has_value(), c.area.has_value());
        if (c.area) {
            EXPECT_EQ(options.area->x0, c.area->x0);
            EXPECT_EQ(options.area->y0, c.area->y0);
            EXPECT_EQ(options.area->x1, c.area->x1);
            EXPECT_EQ(options.area->y1, c.area->y1);
        }
    }
}

// dravik's help is the one QCommandLineParser would print for its options,
// and --help-all adds Qt's options as a Qt program lists them.
TEST(CommandLineOptions, HelpIsLaidOutAsQtProgramsLayItOut)
{
    // The same contents that dravik's help is made from are fed to a real QCommandLineParser, so
    // the comparison covers the layout: columns, wrapping and the order of the entries. A changed
    // description needs no change here.
    const CommandLineHelp help = CCommandLine::GetHelpContents();
    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromUtf8(help.description.data(), help.description.size()));
    // The length is passed along because a string_view need not end in a null character.
    const auto q = [](std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); };
    for (const CommandLineHelpEntry& entry : help.options) {
        QStringList names;
        // Qt rejects an empty option name, so an option without a short form is given its long
        // name alone. The short name goes first because Qt prints names in the order given.
        if (!entry.shortName.empty())
            names << q(entry.shortName);
        names << q(entry.longName);
        // An empty value name tells Qt that the option takes no value, and no "<...>" is printed
        // after it.
        parser.addOption(QCommandLineOption(names, q(entry.description), q(entry.valueName)));
    }
    parser.addPositionalArgument(q(help.argumentName), q(help.argumentDescription), q(help.argumentSyntax));
    // The usage line takes the program's name from QCoreApplication, so an application object must
    // exist before this test runs.
    QString expected = parser.helpText();
    // Qt names the program as it was started.
    expected.replace(QCoreApplication::arguments().constFirst(), QStringLiteral("dravik"));
    EXPECT_EQ(CCommandLine::GetHelpText(false), expected.toStdString());

    // What a Qt program lists after its help options are Qt's options.
    QProcess qt;
    qt.start(QStringLiteral(DRAVIK_QT_HELP_ALL), {});
    // Returns false if the program cannot start or takes more than 60 seconds.
    ASSERT_TRUE(qt.waitForFinished(60000));
    const std::string qtHelp = qt.readAllStandardOutput().toStdString();
    // Qt wraps this description, so the text ends at the first line's break and the rest of the
    // description still follows it.
    const std::string afterHelpAll = "Displays help including Qt specific\n";
    const std::size_t at = qtHelp.find(afterHelpAll);
    ASSERT_NE(at, std::string::npos) << qtHelp;
    std::string qtOptions = qtHelp.substr(at + afterHelpAll.size());
    qtOptions = qtOptions.substr(qtOptions.find('\n') + 1); // the description's second line
    // Makes sure the cut left a list of options. An empty remainder would be found in any text,
    // and the comparison below would then pass without comparing anything.
    ASSERT_NE(qtOptions.find("--platform <"), std::string::npos) << qtHelp;
    const std::string ours = CCommandLine::GetHelpText(true);
    // The list is searched for as one block, so the order, spacing and line breaks of Qt's options
    // must agree as well as their names.
    EXPECT_NE(ours.find(qtOptions), std::string::npos) << "Qt lists:\n" << qtOptions << "\ndravik lists:\n" << ours;
    EXPECT_EQ(CCommandLine::GetHelpText(false).find("--platform <"), std::string::npos);
}
