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

#include <cstdio>
#include <cstdlib>
#include <memory>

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

void Start(const char* programName)
{
    if (g_application)
        return;
    ChooseHeadlessPlatformIfNoDisplay();
    QCoreApplication::setApplicationName(QStringLiteral("dravik"));
    QCoreApplication::setApplicationVersion(QStringLiteral(DRAVIK_VERSION));
    // The application sees only the program's name: the command line was
    // parsed already, and a file name must not be taken for a Qt option.
    static char name[256] = "dravik";
    if (programName && *programName)
        std::snprintf(name, sizeof name, "%s", programName);
    static int argc = 1;
    static char* argv[] = { name, nullptr };
    g_application = std::make_unique<QGuiApplication>(argc, argv);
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
        RenderPdf(drawing, width, height, output);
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
