#include "app/DesktopRecentFiles.h"

#include "app/FileNames.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <glib.h>

#include <memory>

namespace {

struct GFreeDeleter {
    void operator()(void* p) const { g_free(p); }
};
struct BookmarkFileDeleter {
    void operator()(GBookmarkFile* file) const { g_bookmark_file_free(file); }
};
struct ErrorDeleter {
    void operator()(GError* error) const { g_error_free(error); }
};

using GCharPtr = std::unique_ptr<char, GFreeDeleter>;

} // namespace

bool AddToDesktopRecentFiles(const QString& path, const QString& mimeType, const QString& dataHome)
{
    const QString folder
        = dataHome.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) : dataHome;
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return false;
    const QByteArray listPath = QFile::encodeName(QDir(folder).filePath(QStringLiteral("recently-used.xbel")));

    // The name's own bytes, so that a name that is not UTF-8 gets the right
    // address.
    GError* rawError = nullptr;
    const GCharPtr uri(g_filename_to_uri(FileNameToBytes(path).c_str(), nullptr, &rawError));
    std::unique_ptr<GError, ErrorDeleter> error(rawError);
    if (!uri)
        return false;

    std::unique_ptr<GBookmarkFile, BookmarkFileDeleter> list(g_bookmark_file_new());
    rawError = nullptr;
    if (!g_bookmark_file_load_from_file(list.get(), listPath.constData(), &rawError)) {
        error.reset(rawError);
        // Only a missing list is begun anew; a damaged one is not ours to
        // replace.
        if (!g_error_matches(rawError, G_FILE_ERROR, G_FILE_ERROR_NOENT))
            return false;
    }

    g_bookmark_file_set_mime_type(list.get(), uri.get(), mimeType.toUtf8().constData());
    // Each use counts once and stamps the entry with the time now.
    g_bookmark_file_add_application(list.get(), uri.get(), "DraVik", "dravik %u");

    // Written whole through a temporary file, as GLib always does.
    rawError = nullptr;
    const bool written = g_bookmark_file_to_file(list.get(), listPath.constData(), &rawError);
    error.reset(rawError);
    return written;
}
