// Prints the help a Qt program's QCommandLineParser gives for --help-all:
// the help options, then every option Qt's application reads. The command
// line tests compare dravik's own help with it.
#include <QApplication>
#include <QCommandLineParser>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.process(QStringList { QCoreApplication::applicationFilePath(), QStringLiteral("--help-all") });
    return 1; // process() has printed the help and ended the program
}
