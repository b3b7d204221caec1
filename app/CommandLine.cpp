#include "app/CommandLine.h"

#include "platform/Translation.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <string_view>

namespace {

constexpr std::string_view kProgramName = "dravik";

enum class OptionId { help, helpAll, version, exportFileName, exportAntialias, maxMegapixels, screenshot };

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
    Option { OptionId::version, "v", "version", "", QT_TRANSLATE_NOOP("CommandLine", "Displays version information.") },
    Option { OptionId::exportFileName, "", "export-filename", "OUT",
             QT_TRANSLATE_NOOP("CommandLine", "Write the input file to OUT.") },
    Option { OptionId::exportAntialias, "", "export-antialias", "0|1",
             QT_TRANSLATE_NOOP("CommandLine", "Draw a picture with smoothed edges (1, the default) or pixel for pixel "
                                              "as the screen shows it (0).") },
    Option { OptionId::maxMegapixels, "", "max-megapixels", "N",
             QT_TRANSLATE_NOOP("CommandLine", "Allow pictures (.png, .pdf) of up to N million pixels (default 50).") },
    Option { OptionId::screenshot, "", "preview-and-screenshot", "OUT.png",
             QT_TRANSLATE_NOOP("CommandLine", "A testing aid: open FILE in the editor, preview it, save a picture of "
                                              "the window to OUT.png once the preview has loaded, and quit.") },
};

constexpr const char* kDescription = QT_TRANSLATE_NOOP("CommandLine",
    "DraVik, a diagram editor that writes SVG.\n"
    "\n"
    "With --export-filename=OUT IN, writes IN (a drawing .dkd or a stencil .dks)\n"
    "to OUT without opening a window. OUT's extension chooses what is written:\n"
    "  .svg  the drawing's SVG text, as Save SVG writes it\n"
    "  .dkd  a drawing file\n"
    "  .dks  a stencil file of the drawing's elements\n"
    "  .png  a picture of the drawing\n"
    "  .pdf  a one-page PDF of the drawing\n"
    "IN's extension says whether it is a drawing or a stencil. Pictures of more\n"
    "than 50 megapixels are refused unless --max-megapixels allows them.");

constexpr std::string_view kFileArgument = "FILE";
constexpr std::string_view kFileSyntax = "[FILE...]";
constexpr const char* kFileDescription =
    QT_TRANSLATE_NOOP("CommandLine", "A drawing (.dkd) or, for an export, a drawing or a stencil (.dks).");

std::string Tr(const char* text)
{
    return Translate("CommandLine", text);
}

// The width of a UTF-8 text in characters: a translation may hold letters
// of more than one byte.
std::size_t Width(std::string_view text)
{
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

const Option* FindLong(std::string_view name)
{
    const auto it = std::find_if(kOptions.begin(), kOptions.end(), [&](const Option& o) { return o.longName == name; });
    return it == kOptions.end() ? nullptr : &*it;
}

const Option* FindShort(char name)
{
    const auto it = std::find_if(kOptions.begin(), kOptions.end(),
                                 [&](const Option& o) { return o.shortName.size() == 1 && o.shortName[0] == name; });
    return it == kOptions.end() ? nullptr : &*it;
}

// The options given, by id; a later value of the same option wins.
struct Given {
    std::array<bool, kOptions.size()> set { };
    std::array<std::string, kOptions.size()> value { };

    void Set(OptionId id, std::string v = { })
    {
        set[static_cast<std::size_t>(id)] = true;
        value[static_cast<std::size_t>(id)] = std::move(v);
    }
    bool IsSet(OptionId id) const { return set[static_cast<std::size_t>(id)]; }
    const std::string& Value(OptionId id) const { return value[static_cast<std::size_t>(id)]; }
};

// "--name" or "-n <V>"-style names of an option as the help shows them.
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

// Appends text wrapped at the blanks into lines of at most width
// characters, each after indent (the first line's indent is already there).
void AppendWrapped(std::string& out, std::string_view text, std::size_t width, std::size_t indent)
{
    std::size_t column = 0;
    bool lineStart = true;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t end = std::min(text.find(' ', i), text.size());
        const std::string_view word = text.substr(i, end - i);
        if (!lineStart && column + 1 + Width(word) > width) {
            out.append("\n").append(indent, ' ');
            column = 0;
            lineStart = true;
        }
        if (!lineStart) {
            out += ' ';
            ++column;
        }
        out.append(word);
        column += Width(word);
        lineStart = false;
        i = end + 1;
    }
    out += '\n';
}

} // namespace

void CCommandLine::Refuse(std::string why)
{
    if (m_action == Action::error)
        return; // the first reason stands
    m_action = Action::error;
    m_error = std::move(why);
}

CCommandLine::CCommandLine(const std::vector<std::string>& arguments)
{
    Given given;
    std::vector<std::string> unknownShort;
    bool optionsEnded = false;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& arg = arguments[i];
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            m_files.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg[1] == '-') {
            const std::size_t equals = arg.find('=');
            const std::string name = arg.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
            const Option* option = FindLong(name);
            if (!option) {
                Refuse(FormatText(Tr(QT_TRANSLATE_NOOP("CommandLine", "Unknown option '%1'.")), { name }));
            } else if (option->valueName.empty()) {
                if (equals != std::string::npos)
                    Refuse(FormatText(Tr(QT_TRANSLATE_NOOP("CommandLine", "Unexpected value after '--%1'.")),
                                      { name }));
                given.Set(option->id);
            } else if (equals != std::string::npos) {
                given.Set(option->id, arg.substr(equals + 1));
            } else if (i + 1 < arguments.size()) {
                given.Set(option->id, arguments[++i]);
            } else {
                Refuse(FormatText(Tr(QT_TRANSLATE_NOOP("CommandLine", "Missing value after '--%1'.")), { name }));
            }
        } else {
            // Compacted short options; none of ours takes a value.
            for (std::size_t c = 1; c < arg.size(); ++c) {
                if (const Option* option = FindShort(arg[c]))
                    given.Set(option->id);
                else
                    unknownShort.emplace_back(1, arg[c]);
            }
        }
    }
    if (unknownShort.size() == 1) {
        Refuse(FormatText(Tr(QT_TRANSLATE_NOOP("CommandLine", "Unknown option '%1'.")), { unknownShort.front() }));
    } else if (!unknownShort.empty()) {
        std::string names;
        for (const std::string& name : unknownShort)
            names += (names.empty() ? "" : ", ") + name;
        Refuse(FormatText(Tr(QT_TRANSLATE_NOOP("CommandLine", "Unknown options: %1.")), { names }));
    }
    if (m_action == Action::error)
        return;

    if (given.IsSet(OptionId::help) || given.IsSet(OptionId::helpAll)) {
        m_action = Action::help;
        return;
    }
    if (given.IsSet(OptionId::version)) {
        m_action = Action::version;
        return;
    }
    if (given.IsSet(OptionId::exportAntialias)) {
        const std::string& value = given.Value(OptionId::exportAntialias);
        if (value != "0" && value != "1") {
            Refuse(Tr(QT_TRANSLATE_NOOP("CommandLine", "--export-antialias takes 0 or 1.")));
            return;
        }
        m_exportOptions.antialias = value == "1";
    }
    if (!given.IsSet(OptionId::exportFileName)) {
        m_action = Action::edit;
        m_screenshotFileName = given.Value(OptionId::screenshot);
        if (given.IsSet(OptionId::screenshot) && (m_screenshotFileName.empty() || m_files.empty()))
            Refuse(Tr(QT_TRANSLATE_NOOP("CommandLine",
                                        "--preview-and-screenshot needs a picture file name and a drawing.")));
        return;
    }
    m_exportFileName = given.Value(OptionId::exportFileName);
    if (given.IsSet(OptionId::maxMegapixels)) {
        const std::string& text = given.Value(OptionId::maxMegapixels);
        double megapixels = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), megapixels);
        if (error != std::errc() || end != text.data() + text.size() || !(megapixels > 0) || megapixels > 1e9) {
            Refuse(Tr(QT_TRANSLATE_NOOP("CommandLine", "--max-megapixels needs a positive number of megapixels.")));
            return;
        }
        m_exportOptions.maxMegapixels = megapixels;
    }
    if (m_exportFileName.empty())
        Refuse(Tr(QT_TRANSLATE_NOOP("CommandLine", "--export-filename needs a file name.")));
    else if (m_files.size() != 1)
        Refuse(Tr(m_files.empty()
                      ? QT_TRANSLATE_NOOP("CommandLine", "--export-filename needs an input file.")
                      : QT_TRANSLATE_NOOP("CommandLine", "--export-filename takes exactly one input file.")));
    else
        m_action = Action::exportFile;
}

// Laid out as Qt programs lay out their help: names in a column as wide as
// the widest, descriptions wrapped beside them within 79 characters.
std::string CCommandLine::GetHelpText()
{
    std::size_t nameWidth = kFileArgument.size();
    for (const Option& o : kOptions)
        nameWidth = std::max(nameWidth, HelpNames(o).size());
    constexpr std::size_t kLineWidth = 79;
    const std::size_t indent = 2 + nameWidth + 2;
    const std::size_t descriptionWidth = kLineWidth > indent ? kLineWidth - indent : 20;
    auto appendEntry = [&](std::string& out, std::string_view names, std::string_view description) {
        out.append("  ").append(names).append(nameWidth - names.size() + 2, ' ');
        AppendWrapped(out, description, descriptionWidth, indent);
    };

    std::string text;
    const char* usage = QT_TRANSLATE_NOOP("CommandLine", "Usage: %1 [options] %2");
    text.append(FormatText(Tr(usage), { kProgramName, kFileSyntax })).append("\n");
    text.append(Tr(kDescription)).append("\n\n").append(Tr(QT_TRANSLATE_NOOP("CommandLine", "Options:"))).append("\n");
    for (const Option& o : kOptions)
        appendEntry(text, HelpNames(o), Tr(o.description.data()));
    text.append("\n").append(Tr(QT_TRANSLATE_NOOP("CommandLine", "Arguments:"))).append("\n");
    appendEntry(text, kFileArgument, Tr(kFileDescription));
    return text;
}

std::string CCommandLine::GetVersionText()
{
    return std::string(kProgramName) + " " DRAVIK_VERSION "\n";
}

std::vector<std::string> ArgumentsOf(int argc, char** argv)
{
    std::vector<std::string> arguments;
    arguments.reserve(static_cast<std::size_t>(std::max(argc, 0)));
    for (int i = 0; i < argc; ++i)
        arguments.emplace_back(argv[i] ? argv[i] : "");
    return arguments;
}
