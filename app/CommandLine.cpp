#include "app/CommandLine.h"

#include "app/FileNames.h"

#include <QCommandLineOption>

namespace {

const QString kProgramName = QStringLiteral("dravik");
const QString kExportOption = QStringLiteral("export-filename");
const QString kScreenshotOption = QStringLiteral("preview-and-screenshot");
const QString kMegapixelsOption = QStringLiteral("max-megapixels");

} // namespace

CCommandLine::CCommandLine(const QStringList& arguments)
{
    m_parser.setApplicationDescription(QStringLiteral(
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
        "than 50 megapixels are refused unless --max-megapixels allows them."));
    const QCommandLineOption help = m_parser.addHelpOption();
    const QCommandLineOption version = m_parser.addVersionOption();
    m_parser.addOption(QCommandLineOption(kExportOption, QStringLiteral("Write the input file to OUT."),
                                          QStringLiteral("OUT")));
    m_parser.addOption(QCommandLineOption(kMegapixelsOption,
                                          QStringLiteral("Allow pictures (.png, .pdf) of up to N million pixels "
                                                         "(default 50)."),
                                          QStringLiteral("N")));
    m_parser.addOption(QCommandLineOption(kScreenshotOption,
                                          QStringLiteral("A testing aid: open FILE in the editor, preview it, save a "
                                                         "picture of the window to OUT.png once the preview has "
                                                         "loaded, and quit."),
                                          QStringLiteral("OUT.png")));
    m_parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("A drawing (.dkd) or, for an export, "
                                                                          "a drawing or a stencil (.dks)."),
                                   QStringLiteral("[FILE...]"));

    if (!m_parser.parse(arguments)) {
        m_action = Action::error;
        m_error = m_parser.errorText();
        return;
    }
    m_files = m_parser.positionalArguments();
    if (m_parser.isSet(help) || m_parser.isSet(QStringLiteral("help-all"))) {
        m_action = Action::help;
        return;
    }
    if (m_parser.isSet(version)) {
        m_action = Action::version;
        return;
    }
    if (!m_parser.isSet(kExportOption)) {
        m_action = Action::edit;
        m_screenshotFileName = m_parser.value(kScreenshotOption);
        if (m_parser.isSet(kScreenshotOption) && (m_screenshotFileName.isEmpty() || m_files.isEmpty())) {
            m_action = Action::error;
            m_error = QStringLiteral("--preview-and-screenshot needs a picture file name and a drawing.");
        }
        return;
    }
    m_exportFileName = m_parser.value(kExportOption);
    if (m_parser.isSet(kMegapixelsOption)) {
        bool ok = false;
        const double megapixels = m_parser.value(kMegapixelsOption).toDouble(&ok);
        if (!ok || !(megapixels > 0) || megapixels > 1e9) {
            m_action = Action::error;
            m_error = QStringLiteral("--max-megapixels needs a positive number of megapixels.");
            return;
        }
        m_exportOptions.maxMegapixels = megapixels;
    }
    if (m_exportFileName.isEmpty()) {
        m_action = Action::error;
        m_error = QStringLiteral("--export-filename needs a file name.");
    } else if (m_files.size() != 1) {
        m_action = Action::error;
        m_error = m_files.isEmpty() ? QStringLiteral("--export-filename needs an input file.")
                                    : QStringLiteral("--export-filename takes exactly one input file.");
    } else {
        m_action = Action::exportFile;
    }
}

QString CCommandLine::GetHelpText() const
{
    // Parsed before the application object exists, the parser does not know
    // the program's name yet.
    QString text = m_parser.helpText();
    text.replace(QStringLiteral("<executable_name>"), kProgramName);
    return text;
}

QString CCommandLine::GetVersionText()
{
    return kProgramName + QLatin1Char(' ') + QStringLiteral(DRAVIK_VERSION) + QLatin1Char('\n');
}

QStringList ArgumentsOf(int argc, char** argv)
{
    QStringList arguments;
    arguments.reserve(argc);
    for (int i = 0; i < argc; ++i)
        arguments.append(FileNameFromBytes(argv[i]));
    return arguments;
}
