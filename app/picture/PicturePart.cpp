// The picture part's entry (app/Parts.h): Qt's GUI layer without a window,
// the real fonts for measuring texts, and the PNG and PDF pictures of a
// drawing.
#include "app/Parts.h"
#include "app/picture/PdfPicture.h"
#include "app/picture/PngPicture.h"
#include "platform/AtomicFile.h"
#include "platform/qt/QtDC.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

bool IsSet(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value;
}

// An export draws into images and files only, so it must work where no
// display is reachable (a build machine, a terminal over ssh).
void ChooseHeadlessPlatformIfNoDisplay()
{
    if (!IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY") && !IsSet("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

std::unique_ptr<QGuiApplication> g_application;

// The command line Qt sees, kept for the application's life as Qt asks.
struct QtCommandLine {
    std::vector<std::string> arguments;
    std::vector<char*> argv;
    int argc { 0 };
};
QtCommandLine g_commandLine;

void Start(const std::vector<std::string>& qtArguments)
{
    if (g_application)
        return;
    ChooseHeadlessPlatformIfNoDisplay();
    QCoreApplication::setApplicationName(QStringLiteral("dravik"));
    QCoreApplication::setApplicationVersion(QStringLiteral(DRAVIK_VERSION));
    // Qt sees its own options of the command line (-platform and the rest)
    // and nothing else: the rest was read already, and a file name must
    // not be taken for a Qt option.
    g_commandLine.arguments = qtArguments;
    if (g_commandLine.arguments.empty())
        g_commandLine.arguments.emplace_back("dravik");
    g_commandLine.argv.clear();
    for (std::string& argument : g_commandLine.arguments)
        g_commandLine.argv.push_back(argument.data());
    g_commandLine.argv.push_back(nullptr);
    g_commandLine.argc = static_cast<int>(g_commandLine.arguments.size());
    g_application = std::make_unique<QGuiApplication>(g_commandLine.argc, g_commandLine.argv.data());
    InstallQtMeasuringDC();
}

void Render(CSvgDocument& drawing, PictureFormat format, const PictureOptions& options, int width, int height,
            CAtomicOutputFile& output)
{
    switch (format) {
    case PictureFormat::png: {
        const std::vector<std::uint8_t> bytes = RenderPng(drawing, options, width, height);
        output.Write(bytes.data(), bytes.size());
        return;
    }
    case PictureFormat::pdf:
        RenderPdf(drawing, options, width, height, output);
        return;
    }
}

void Stop()
{
    g_application.reset();
}

constexpr PicturePartApi kPicturePart { &Start, &Render, &Stop };

} // namespace

extern "C" __attribute__((visibility("default"))) const void* DRAVIK_PICTURE_PART_ENTRY()
{
    return &kPicturePart;
}
