/*
 * Turns the program's arguments into one action: edit, export, help, version or an error with its
 * message. The constructor sorts each argument into a file, an option of Qt or an option of the
 * program, which it notes by id in a Given. It then checks the noted values in a fixed order,
 * fills the export request and compares it with the plan of outputs made from it. Two option
 * tables drive both this reading and the help text, so a row added there is recognised and listed
 * together. The action becomes an export at the very last step, so the export request counts for
 * nothing under another action.
 */
#include "app/CommandLine.h"

#include "app/CommandLineMessages.h"
#include "app/CommandLineValues.h"

#include <algorithm>
#include <array>
#include <set>
#include <string_view>

namespace {

using cli_text::Fill;

// Used in the usage line and the version text, and as the first argument handed to Qt when the
// caller gave none.
constexpr std::string_view kProgramName = "dravik";

// The values index the arrays in Given, which are as long as kOptions, so they must run from 0
// without gaps and each needs its row in that table. An id without a row would reach past the
// arrays' end and leave OptionOf nothing to find.
enum class OptionId {
    help,
    helpAll,
    version,
    exportFileName,
    exportType,
    exportWidth,
    exportHeight,
    exportDpi,
    exportBackground,
    exportAreaDrawing,
    exportArea,
    exportAntialias,
    maxMegapixels,
    screenshot,
};

// One row of an option table. The texts must be string literals: GetHelpText passes
// description.data() on as a C string, which needs the terminating zero. The rows for Qt's options
// all carry the id help, which nothing here reads; those options are known by their long name.
struct Option {
    OptionId id;
    std::string_view shortName; // empty: none
    std::string_view longName;
    std::string_view valueName; // empty: the option takes no value
    std::string_view description;
};

// In the order the help lists them.
constexpr std::array kOptions {
    Option { OptionId::help, "h", "help", "",
             QT_TRANSLATE_NOOP("CommandLine", "Displays help on commandline options.") },
    Option { OptionId::helpAll, "", "help-all", "",
             QT_TRANSLATE_NOOP("CommandLine", "Displays help including Qt specific options.") },
    Option { OptionId::version, "v", "version", "",
             QT_TRANSLATE_NOOP("CommandLine", "Displays version information.") },
    Option { OptionId::exportFileName, "", "export-filename", "OUT",
             QT_TRANSLATE_NOOP("CommandLine",
                               "Write the input file to OUT, in the type OUT's extension names or --export-type "
                               "gives; - writes to standard output.") },
    Option { OptionId::exportType, "", "export-type", "TYPES",
             QT_TRANSLATE_NOOP("CommandLine",
                               "Write each input in each of these types (a comma-separated list of svg, png, pdf, "
                               "dkd and dks) to files named after it: plan.dkd to plan.svg, plan.png.") },
    Option { OptionId::exportWidth, "", "export-width", "PIXELS",
             QT_TRANSLATE_NOOP("CommandLine",
                               "The width of a PNG picture; without --export-height its height keeps the area's "
                               "proportions.") },
    Option { OptionId::exportHeight, "", "export-height", "PIXELS",
             QT_TRANSLATE_NOOP("CommandLine",
                               "The height of a PNG picture; without --export-width its width keeps the area's "
                               "proportions.") },
    Option { OptionId::exportDpi, "", "export-dpi", "DPI",
             QT_TRANSLATE_NOOP("CommandLine",
                               "The resolution of a PNG picture in dots an inch (default 96, a pixel a unit).") },
    Option { OptionId::exportBackground, "", "export-background", "COLOUR",
             QT_TRANSLATE_NOOP("CommandLine",
                               "The colour behind a picture's drawing: #RRGGBB, #RGB or an SVG colour name "
                               "(default: the drawing's background).") },
    Option { OptionId::exportAreaDrawing, "", "export-area-drawing", "",
             QT_TRANSLATE_NOOP("CommandLine",
                               "Pictures show the drawing's extent, from (0, 0) to its farthest element, as its SVG "
                               "does (the default).") },
    Option { OptionId::exportArea, "", "export-area", "x0:y0:x1:y1",
             QT_TRANSLATE_NOOP("CommandLine", "Pictures show this rectangle of the drawing, in its units.") },
    Option { OptionId::exportAntialias, "", "export-antialias", "0|1",
             QT_TRANSLATE_NOOP("CommandLine",
                               "Draw a picture with smoothed edges (1, the default) or pixel for pixel as the "
                               "screen shows it (0).") },
    Option { OptionId::maxMegapixels, "", "max-megapixels", "N",
             QT_TRANSLATE_NOOP("CommandLine", "Allow pictures (.png, .pdf) of up to N million pixels (default 50).") },
    Option { OptionId::screenshot, "", "preview-and-screenshot", "OUT.png",
             QT_TRANSLATE_NOOP("CommandLine",
                               "A testing aid: open FILE in the editor, preview it, save a picture of the window to "
                               "OUT.png once the preview has loaded, and quit.") },
};

// The options only an export reads.
constexpr std::array kExportOnly {
    OptionId::exportWidth,     OptionId::exportHeight, OptionId::exportDpi,       OptionId::exportBackground,
    OptionId::exportAreaDrawing, OptionId::exportArea, OptionId::exportAntialias, OptionId::maxMegapixels,
};

// Qt's options, which its application reads from the command line (one
// dash or two, the value as the next argument; Qt also reads -style=NAME,
// -stylesheet=FILE and -qmljsdebugger=VALUE). The first ten are those
// QCommandLineParser lists for a Qt program, with Qt's descriptions; then
// those of the widgets and of the X11 platform it does not list. Their
// descriptions are translated as the program's own are.
constexpr std::array kQtOptions {
    Option { OptionId::help, "", "qmljsdebugger", "value",
             QT_TRANSLATE_NOOP("CommandLine",
                               "Activates the QML/JS debugger with a specified port. The value must be of format "
                               "port:1234[,block]. \"block\" makes the application wait for a connection.") },
    Option { OptionId::help, "", "platform", "platformName[:options]",
             QT_TRANSLATE_NOOP("CommandLine",
                               "QPA plugin. See QGuiApplication documentation for available options for each plugin.") },
    Option { OptionId::help, "", "platformpluginpath", "path",
             QT_TRANSLATE_NOOP("CommandLine", "Path to the platform plugins.") },
    Option { OptionId::help, "", "platformtheme", "theme",
             QT_TRANSLATE_NOOP("CommandLine", "Platform theme.") },
    Option { OptionId::help, "", "plugin", "plugin",
             QT_TRANSLATE_NOOP("CommandLine", "Additional plugins to load, can be specified multiple times.") },
    Option { OptionId::help, "", "qwindowgeometry", "geometry",
             QT_TRANSLATE_NOOP("CommandLine",
                               "Window geometry for the main window, using the X11-syntax, like 100x100+50+50.") },
    Option { OptionId::help, "", "qwindowicon", "icon",
             QT_TRANSLATE_NOOP("CommandLine", "Default window icon.") },
    Option { OptionId::help, "", "qwindowtitle", "title",
             QT_TRANSLATE_NOOP("CommandLine", "Title of the first window.") },
    Option { OptionId::help, "", "reverse", "",
             QT_TRANSLATE_NOOP("CommandLine",
                               "Sets the application's layout direction to Qt::RightToLeft (debugging helper).") },
    Option { OptionId::help, "", "session", "session",
             QT_TRANSLATE_NOOP("CommandLine", "Restores the application from an earlier session.") },
    Option { OptionId::help, "", "style", "style",
             QT_TRANSLATE_NOOP("CommandLine", "The style of the widgets, such as Fusion.") },
    Option { OptionId::help, "", "stylesheet", "file",
             QT_TRANSLATE_NOOP("CommandLine", "Applies the Qt style sheet in file to the widgets.") },
    Option { OptionId::help, "", "widgetcount", "",
             QT_TRANSLATE_NOOP("CommandLine",
                               "Prints how many widgets were left and the most that existed at once, at the end "
                               "(debugging helper).") },
    Option { OptionId::help, "", "display", "hostname:screen_number",
             QT_TRANSLATE_NOOP("CommandLine", "The X server's display to use (X11).") },
    Option { OptionId::help, "", "geometry", "geometry",
             QT_TRANSLATE_NOOP("CommandLine", "As --qwindowgeometry (X11).") },
};

// The help prints this text with the line breaks written here; it doesn't go through AppendEntry,
// so every line has to be kept short by hand.
constexpr const char* kDescription = QT_TRANSLATE_NOOP("CommandLine",
    "DraVik, a diagram editor that writes SVG.\n"
    "\n"
    "With --export-type=TYPES IN... or --export-filename=OUT IN, writes drawings\n"
    "(.dkd) or stencils (.dks) without opening a window:\n"
    "  svg  the drawing's SVG text, as Save SVG writes it\n"
    "  png  a picture of the drawing\n"
    "  pdf  a one-page PDF of the drawing\n"
    "  dkd  a drawing file\n"
    "  dks  a stencil file of the drawing's elements\n"
    "IN's extension says whether it is a drawing or a stencil. Pictures of more\n"
    "than 50 megapixels are refused unless --max-megapixels allows them. The exit\n"
    "status is 0 when every export succeeded. See dravik(1).");

// The bare name heads the entry under "Arguments:", while the bracketed syntax stands in the usage
// line.
constexpr std::string_view kFileArgument = "FILE";
constexpr std::string_view kFileSyntax = "[FILE...]";
constexpr const char* kFileDescription =
    QT_TRANSLATE_NOOP("CommandLine", "Drawings (.dkd) to open or, for an export, drawings or stencils (.dks).");

// Matches the whole name without its dashes, and returns null when there is none. Abbreviations
// are not accepted: "export-w" finds nothing.
const Option* FindLong(std::string_view name)
{
    const auto it = std::find_if(kOptions.begin(), kOptions.end(), [&](const Option& o) { return o.longName == name; });
    return it == kOptions.end() ? nullptr : &*it;
}

const Option* FindShort(char name)
{
    // The length test keeps options without a short name, whose text is empty, from being read at
    // index 0.
    const auto it = std::find_if(kOptions.begin(), kOptions.end(),
                                 [&](const Option& o) { return o.shortName.size() == 1 && o.shortName[0] == name; });
    return it == kOptions.end() ? nullptr : &*it;
}

// Searched before the program's own options, so a long name that stood in both tables would go to
// Qt.
const Option* FindQt(std::string_view name)
{
    const auto it =
        std::find_if(kQtOptions.begin(), kQtOptions.end(), [&](const Option& o) { return o.longName == name; });
    return it == kQtOptions.end() ? nullptr : &*it;
}

const Option& OptionOf(OptionId id)
{
    // Dereferences the result without a test, so the id must have a row in kOptions.
    return *std::find_if(kOptions.begin(), kOptions.end(), [&](const Option& o) { return o.id == id; });
}

std::string LongName(OptionId id)
{
    return "--" + std::string(OptionOf(id).longName);
}

// The options given, by id; a later value of the same option wins.
struct Given {
    // Indexed by the number of the OptionId, not by the option's row in the table. A flag apart
    // from the value tells an option given with an empty value, as in --export-filename=, from one
    // not given at all.
    std::array<bool, kOptions.size()> set { };
    std::array<std::string, kOptions.size()> value { };

    void Set(OptionId id, std::string v = { })
    {
        set[static_cast<std::size_t>(id)] = true;
        value[static_cast<std::size_t>(id)] = std::move(v);
    }
    bool IsSet(OptionId id) const { return set[static_cast<std::size_t>(id)]; }
    // Empty for an option that was not given or that takes no value.
    const std::string& Value(OptionId id) const { return value[static_cast<std::size_t>(id)]; }
};

// "-n, --name <V>" as the help shows an option.
std::string HelpNames(const Option& o)
{
    std::string names;
    if (!o.shortName.empty())
        names.append("-").append(o.shortName).append(", ");
    names.append("--").append(o.longName);
    if (!o.valueName.empty())
        names.append(" <").append(o.valueName).append(">");
    return names;
}

// The characters of a UTF-8 text (a translation may hold letters of more
// than one byte): where each begins, and the text's end.
std::vector<std::size_t> CharacterStarts(std::string_view text)
{
    // Bytes of the form 10xxxxxx continue a character and are skipped. "né", three bytes long,
    // gives 0, 1 and 3: the last is the end, so the number of characters is one less than the size
    // of the result, and character c spans the bytes from entry c to entry c + 1.
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            starts.push_back(i);
    starts.push_back(text.size());
    return starts;
}

// One entry of the help as QCommandLineParser lays it out: the names padded
// to their column, the description beside them in lines that end at column
// 79 (a continuation line may take one character more), broken at the last
// blank that fits (or within a word that fills a whole line). Lengths are
// in characters.
void AppendEntry(std::string& out, std::string_view names, std::size_t nameWidth, std::string_view description)
{
    // Two blanks stand before the names and one after them. A names column of 35 leaves 79 - 38 =
    // 41 characters a line. The column must stay below 76 or this unsigned subtraction leaves no
    // room or wraps round; GetHelpText caps it at 50, which leaves 26.
    const std::size_t lineLength = 79 - (2 + nameWidth + 1);
    const std::vector<std::size_t> at = CharacterStarts(description);
    const std::size_t count = at.size() - 1;
    const auto isBlank = [&](std::size_t c) { return description[at[c]] == ' '; };
    std::string padded(names);
    // The minimum keeps the padding at zero when the names are wider than the column; the
    // subtraction would otherwise wrap to a huge count. Such an entry just pushes its first line
    // to the right.
    padded.append(nameWidth - std::min(nameWidth, CharacterStarts(names).size() - 1), ' ');
    bool first = true;
    std::size_t start = 0; // in characters
    // An empty description gives no turn of this loop, so its names are not printed either.
    while (start < count) {
        std::size_t end = std::min(count, start + lineLength + (first ? 0 : 1));
        std::size_t next = end;
        if (end < count) {
            // The search starts at the character just after the line, so a word that ends exactly
            // at the limit stays whole. With "aaa bbb ccc" and room for 7, the blank at 7 is found
            // at once and the line is "aaa bbb". When no blank turns up, end keeps the full width
            // and the word is cut there.
            std::size_t blank = end;
            while (blank > start && !isBlank(blank))
                --blank;
            if (isBlank(blank))
                end = next = blank;
        }
        out.append("  ").append(first ? padded : std::string(nameWidth, ' ')).append(" ");
        out.append(description.substr(at[start], at[end] - at[start])).append("\n");
        first = false;
        start = next;
        // Drops the one blank the line was broken at. This also guarantees progress when that
        // blank was the line's first character, since next then equals start.
        if (start < count && isBlank(start))
            ++start;
    }
}

// The types of a comma-separated list, each once, in the order given.
bool ParseTypes(std::string_view text, std::vector<ExportFormat>& types, std::string& why)
{
    std::size_t start = 0;
    // Runs while start is at most the size, so an empty text gets one turn. Taking the size for a
    // missing comma makes the last name end with the text and then moves start past it, which ends
    // the loop.
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string_view name = text.substr(start, comma - start);
        // Empty names are passed over: "svg,,png," gives svg and png. A text of commas alone, or
        // an empty one, leaves the list empty and is refused below.
        if (!name.empty()) {
            const std::optional<ExportFormat> type = TypeOfName(name);
            if (!type) {
                why = Fill(cli_text::kUnknownType, { name });
                return false;
            }
            // "png,svg,png" gives png, svg. A repeated type would otherwise plan the same output
            // twice, which the constructor refuses.
            if (std::find(types.begin(), types.end(), *type) == types.end())
                types.push_back(*type);
        }
        start = comma + 1;
    }
    if (types.empty()) {
        why = cli_text::Text(cli_text::kNoType);
        return false;
    }
    return true;
}

} // namespace

void CCommandLine::Refuse(std::string why)
{
    if (m_action == Action::error)
        return; // the first reason stands
    // The reading of the arguments goes on after this, so callers in the constructor must return
    // or test m_action themselves before they set another action.
    m_action = Action::error;
    m_error = std::move(why);
}

// Expects the program's name at index 0, as main receives it. The loop reads every argument even
// after an error, while the checks after it return at the first failure, so m_error holds one
// reason. Help and version are decided before any option's value is checked: "--help
// --export-dpi=abc" shows the help.
CCommandLine::CCommandLine(const std::vector<std::string>& arguments)
{
    // Qt too expects the program's name first, so an empty list or an empty first argument gets
    // the default name.
    m_qtArguments.emplace_back(arguments.empty() || arguments.front().empty() ? std::string(kProgramName)
                                                                                : arguments.front());
    Given given;
    std::vector<std::string> unknownShort;
    bool optionsEnded = false;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& arg = arguments[i];
        // A lone "-" is shorter than two characters and counts as a file. After "--" everything
        // does, so a drawing whose name begins with a dash can still be given.
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            m_files.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        const std::size_t dashes = arg[1] == '-' ? 2 : 1;
        // The first equals sign splits the argument; later ones belong to the value.
        // "--export-filename=a=b.svg" has the value "a=b.svg".
        const std::size_t equals = arg.find('=');
        const std::string name =
            arg.substr(dashes, equals == std::string::npos ? std::string::npos : equals - dashes);
        // Has to come before the short options: "-style" would otherwise be read as the letters s,
        // t, y, l and e.
        if (const Option* qt = FindQt(name)) {
            // Handed to Qt as it reads its options: -name, then the value.
            const std::string spelled = arg.substr(0, dashes) + name;
            // Both spellings reach Qt in one form: "--style=Fusion" becomes "-style" and "Fusion".
            // Messages keep the dashes the user typed, held in spelled.
            m_qtArguments.push_back("-" + name);
            if (qt->valueName.empty()) {
                if (equals != std::string::npos)
                    Refuse(Fill(cli_text::kUnexpectedValue, { spelled }));
            } else if (equals != std::string::npos) {
                m_qtArguments.push_back(arg.substr(equals + 1));
            } else if (i + 1 < arguments.size()) {
                // The next argument is the value whatever it looks like, a dash in front included;
                // advancing i keeps it from being read again as an option or a file.
                m_qtArguments.push_back(arguments[++i]);
            } else {
                Refuse(Fill(cli_text::kMissingValue, { spelled }));
            }
        } else if (dashes == 2) {
            const Option* option = FindLong(name);
            const std::string spelled = "--" + name;
            if (!option) {
                Refuse(Fill(cli_text::kUnknownOption, { name }));
            } else if (option->valueName.empty()) {
                if (equals != std::string::npos)
                    Refuse(Fill(cli_text::kUnexpectedValue, { spelled }));
                given.Set(option->id);
            } else if (equals != std::string::npos) {
                given.Set(option->id, arg.substr(equals + 1));
            } else if (i + 1 < arguments.size()) {
                // Taken as it stands, so "--export-filename -" gives "-" as the value, not as a
                // file.
                given.Set(option->id, arguments[++i]);
            } else {
                Refuse(Fill(cli_text::kMissingValue, { spelled }));
            }
        } else {
            // Compacted short options; none of ours takes a value.
            for (std::size_t c = 1; c < arg.size(); ++c) {
                // Letters are looked up one at a time: "-hv" sets help and version. "-help" sets
                // help, but e, l and p are unknown and the whole command line is refused.
                if (const Option* option = FindShort(arg[c]))
                    given.Set(option->id);
                else
                    unknownShort.emplace_back(1, arg[c]);
            }
        }
    }
    // Unknown letters are gathered over all arguments and reported together, as "e, l, p". Since
    // this happens after the loop, an error found within it takes precedence, even one further
    // along the command line.
    if (unknownShort.size() == 1) {
        Refuse(Fill(cli_text::kUnknownOption, { unknownShort.front() }));
    } else if (!unknownShort.empty()) {
        std::string names;
        for (const std::string& name : unknownShort)
            names += (names.empty() ? "" : ", ") + name;
        Refuse(Fill(cli_text::kUnknownOptions, { names }));
    }
    // An error outweighs a request for help or the version, wherever each stood.
    if (m_action == Action::error)
        return;

    // Tested before the plain help, so giving both shows the longer text; either one outweighs
    // --version.
    if (given.IsSet(OptionId::helpAll)) {
        m_action = Action::helpAll;
        return;
    }
    if (given.IsSet(OptionId::help)) {
        m_action = Action::help;
        return;
    }
    if (given.IsSet(OptionId::version)) {
        m_action = Action::version;
        return;
    }

    if (!given.IsSet(OptionId::exportFileName) && !given.IsSet(OptionId::exportType)) {
        // The message names the first option in the order of kExportOnly, not as typed: for
        // "--export-dpi=96 --export-width=10 plan.dkd" it is --export-width.
        for (const OptionId id : kExportOnly) {
            if (given.IsSet(id)) {
                Refuse(Fill(cli_text::kOptionNeedsExport, { LongName(id) }));
                return;
            }
        }
        m_action = Action::edit;
        m_screenshotFileName = given.Value(OptionId::screenshot);
        // A screenshot needs a name for the picture and at least one file to show. Refuse comes
        // after the action is set to edit, so that it turns it into an error.
        if (given.IsSet(OptionId::screenshot) && (m_screenshotFileName.empty() || m_files.empty()))
            Refuse(cli_text::Text(cli_text::kScreenshotNeeds));
        return;
    }

    // A reference into m_export, so each accepted value is stored there at once. A later check may
    // still refuse the command line and leave the request half filled.
    ExportOptions& options = m_export.options;
    if (given.IsSet(OptionId::exportAntialias)) {
        const std::string& value = given.Value(OptionId::exportAntialias);
        if (value != "0" && value != "1") {
            Refuse(cli_text::Text(cli_text::kAntialiasValue));
            return;
        }
        options.antialias = value == "1";
    }
    if (given.IsSet(OptionId::maxMegapixels)) {
        const std::optional<double> megapixels = ParseNumber(given.Value(OptionId::maxMegapixels));
        // Written as !(x > 0) rather than x <= 0 so that a value that is not a number fails as
        // well; the resolution below is tested the same way.
        if (!megapixels || !(*megapixels > 0) || *megapixels > 1e9) {
            Refuse(cli_text::Text(cli_text::kMegapixelsValue));
            return;
        }
        options.maxMegapixels = *megapixels;
    }
    if (given.IsSet(OptionId::exportType)) {
        std::string why;
        if (!ParseTypes(given.Value(OptionId::exportType), m_export.types, why)) {
            Refuse(why);
            return;
        }
    }
    // One loop serves both sizes, from 1 to 32767 pixels. A size not given keeps its default,
    // which lets the export derive it from the other one.
    for (const OptionId id : { OptionId::exportWidth, OptionId::exportHeight }) {
        if (!given.IsSet(id))
            continue;
        const std::optional<int> pixels = ParseWholeNumber(given.Value(id), 1, 32767);
        if (!pixels) {
            Refuse(Fill(cli_text::kWidthValue, { LongName(id) }));
            return;
        }
        (id == OptionId::exportWidth ? options.width : options.height) = *pixels;
    }
    if (given.IsSet(OptionId::exportDpi)) {
        const std::optional<double> dpi = ParseNumber(given.Value(OptionId::exportDpi));
        if (!dpi || !(*dpi > 0) || *dpi > 9600) {
            Refuse(cli_text::Text(cli_text::kDpiValue));
            return;
        }
        // Resolution and pixel size each fix the scale of the picture, so they exclude each other.
        // This test relies on the loop above having stored the sizes already; placed before it, it
        // would miss the conflict.
        if (options.width > 0 || options.height > 0) {
            Refuse(cli_text::Text(cli_text::kDpiAndSize));
            return;
        }
        options.dpi = *dpi;
    }
    if (given.IsSet(OptionId::exportBackground)) {
        // Stored before the test: an empty result means the colour could not be read. Without the
        // option the field is left alone and the drawing's own background applies.
        options.background = ParseColour(given.Value(OptionId::exportBackground));
        if (!options.background) {
            Refuse(cli_text::Text(cli_text::kBackgroundValue));
            return;
        }
    }
    if (given.IsSet(OptionId::exportArea)) {
        // --export-area-drawing asks for what is the default anyway, so it has no effect beyond
        // this conflict with an explicit rectangle.
        if (given.IsSet(OptionId::exportAreaDrawing)) {
            Refuse(cli_text::Text(cli_text::kTwoAreas));
            return;
        }
        options.area = ParseArea(given.Value(OptionId::exportArea));
        if (!options.area) {
            Refuse(cli_text::Text(cli_text::kAreaValue));
            return;
        }
    }

    m_export.inputs = m_files;
    if (m_export.inputs.empty()) {
        Refuse(cli_text::Text(cli_text::kExportNeedsInput));
        return;
    }
    if (given.IsSet(OptionId::exportFileName)) {
        m_export.outputName = given.Value(OptionId::exportFileName);
        if (m_export.outputName.empty()) {
            Refuse(cli_text::Text(cli_text::kFileNameEmpty));
            return;
        }
        // One output name can hold one result, so neither several inputs nor several types can go
        // with it.
        if (m_export.inputs.size() != 1) {
            Refuse(cli_text::Text(cli_text::kFileNameOneInput));
            return;
        }
        if (m_export.types.size() > 1) {
            Refuse(cli_text::Text(cli_text::kFileNameOneType));
            return;
        }
        // Standard output has no extension to tell the type, so --export-type must give it.
        if (m_export.outputName == kStandardOutputName && m_export.types.empty()) {
            Refuse(cli_text::Text(cli_text::kStandardOutputNeedsType));
            return;
        }
        // A name that says one type while the type asked for is another
        // is a slip, not a wish.
        const std::optional<ExportFormat> named = ExportFormatOf(m_export.outputName);
        // "--export-filename=plan.png --export-type=svg" is refused. A name that tells no type
        // passes, and so does a name given without --export-type.
        if (named && !m_export.types.empty() && *named != m_export.types.front()) {
            Refuse(Fill(cli_text::kNameAndTypeDiffer,
                        { m_export.outputName, TypeName(*named), TypeName(m_export.types.front()) }));
            return;
        }
    }

    // Needs the inputs, types and output name complete, so it follows all checks on them. The
    // remaining checks look at the planned outputs instead of the options, because the type may
    // come from --export-type or from the output's name.
    const std::vector<PlannedExport> plan = PlanExports(m_export);
    const auto anyOf = [&](std::initializer_list<ExportFormat> formats) {
        return std::any_of(plan.begin(), plan.end(), [&](const PlannedExport& p) {
            // An export whose type is not known counts as a match, so that this check doesn't
            // blame a size or colour option for it.
            return !p.format || std::find(formats.begin(), formats.end(), *p.format) != formats.end();
        });
    };
    for (const OptionId id : { OptionId::exportWidth, OptionId::exportHeight, OptionId::exportDpi }) {
        // One PNG among the outputs is enough: --export-width=200 is accepted with
        // --export-type=svg,png and refused with --export-type=svg.
        if (given.IsSet(id) && !anyOf({ ExportFormat::png })) {
            Refuse(Fill(cli_text::kSizeNeedsPng, { LongName(id) }));
            return;
        }
    }
    // (--export-antialias, older than these, stays welcome beside any
    // output, as scripts that export a drawing to several types use it.)
    for (const OptionId id : { OptionId::exportBackground, OptionId::exportArea }) {
        if (given.IsSet(id) && !anyOf({ ExportFormat::png, ExportFormat::pdf })) {
            Refuse(Fill(cli_text::kPictureOptionNeedsPicture, { LongName(id) }));
            return;
        }
    }
    // Two inputs must not overwrite each other's outputs (a.dkd and a.dks
    // both to a.svg, or one input named twice).
    std::set<std::string> outputs;
    for (std::size_t i = 0; i < plan.size(); ++i) {
        // insert reports false when the name is already in the set. Names are compared as text.
        if (outputs.insert(plan[i].output).second)
            continue;
        // The search is limited to the exports before this one and is sure to find one, since the
        // name entered the set from there; that is why the result is used without a test.
        const auto earlier = std::find_if(plan.begin(), plan.begin() + static_cast<std::ptrdiff_t>(i),
                                          [&](const PlannedExport& p) { return p.output == plan[i].output; });
        Refuse(Fill(cli_text::kSameOutputTwice, { earlier->input, plan[i].input, plan[i].output }));
        return;
    }
    m_action = Action::exportFiles;
}

// Puts the usage line, the description, the options and the file argument together, each text
// translated as it is added. Qt's options follow the program's own in the same list and share the
// column, so asking for them can widen it for all entries.
std::string CCommandLine::GetHelpText(bool withQtOptions)
{
    std::vector<const Option*> listed;
    for (const Option& o : kOptions)
        listed.push_back(&o);
    if (withQtOptions)
        for (const Option& o : kQtOptions)
            listed.push_back(&o);
    // The names' column: as wide as the widest and one more, at most 50.
    std::size_t nameWidth = 0;
    // Measured in bytes, which equals characters here because the names in the tables are plain
    // ASCII.
    for (const Option* o : listed)
        nameWidth = std::max(nameWidth, HelpNames(*o).size());
    // The widest name of the program's own options, "--preview-and-screenshot <OUT.png>", has 34
    // characters and gives a column of 35; with Qt's options the widest has 35 and gives 36.
    nameWidth = std::min<std::size_t>(nameWidth + 1, 50);

    std::string text;
    const char* usage = QT_TRANSLATE_NOOP("CommandLine", "Usage: %1 [options] %2");
    text.append(FormatText(cli_text::Text(usage), { kProgramName, kFileSyntax })).append("\n");
    text.append(cli_text::Text(kDescription)).append("\n\n");
    text.append(cli_text::Text(QT_TRANSLATE_NOOP("CommandLine", "Options:"))).append("\n");
    for (const Option* o : listed)
        AppendEntry(text, HelpNames(*o), nameWidth, cli_text::Text(o->description.data()));
    text.append("\n").append(cli_text::Text(QT_TRANSLATE_NOOP("CommandLine", "Arguments:"))).append("\n");
    AppendEntry(text, kFileArgument, nameWidth, cli_text::Text(kFileDescription));
    return text;
}

// Hands out the same tables as GetHelpText, but without layout, in their untranslated wording and
// with Qt's options in a list of their own.
CommandLineHelp CCommandLine::GetHelpContents()
{
    CommandLineHelp help;
    help.description = kDescription;
    const auto entry = [](const Option& o) {
        return CommandLineHelpEntry { o.shortName, o.longName, o.valueName, o.description };
    };
    for (const Option& o : kOptions)
        help.options.push_back(entry(o));
    for (const Option& o : kQtOptions)
        help.qtOptions.push_back(entry(o));
    help.argumentName = kFileArgument;
    help.argumentSyntax = kFileSyntax;
    help.argumentDescription = kFileDescription;
    return help;
}

std::string CCommandLine::GetVersionText()
{
    // DRAVIK_VERSION must be a macro for a string literal, since it is joined with the literals
    // beside it at compile time.
    return std::string(kProgramName) + " " DRAVIK_VERSION "\n";
}

std::vector<std::string> ArgumentsOf(int argc, char** argv)
{
    std::vector<std::string> arguments;
    // A negative argc is taken as zero, as the cast would turn it into an enormous size.
    arguments.reserve(static_cast<std::size_t>(std::max(argc, 0)));
    for (int i = 0; i < argc; ++i)
        arguments.emplace_back(argv[i] ? argv[i] : "");
    return arguments;
}
