/*
 * Loads two catalogues for the user's locale and hands them to the application, then makes the
 * model's texts go through the same lookup. The lookup function can be called from several threads
 * and returns pointers into a map it shares between calls.
 */
#include "app/Translators.h"

#include "platform/Translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace {

// The model asks from any thread and keeps the text it gets: each
// translation is kept for the rest of the run.
const char* TranslateThroughQt(const char* context, const char* source)
{
    static std::mutex mutex;
    static std::map<std::pair<std::string, std::string>, std::string> kept;
    const QString translated = QCoreApplication::translate(context, source);
    const std::lock_guard lock(mutex);
    auto [entry, added] = kept.try_emplace({ context, source });
    // Only the first lookup of a pair stores text. A later one leaves the string alone, so
    // pointers already handed out stay valid.
    if (added)
        entry->second = translated.toStdString();
    return entry->second.c_str();
}

} // namespace

void InstallTranslators(QCoreApplication& app)
{
    const QLocale locale;
    auto* qt = new QTranslator(&app);
    if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    // Qt searches the translator installed last first.
    auto* own = new QTranslator(&app);
    if (own->load(locale, QStringLiteral("dravik"), QStringLiteral("_"), QStringLiteral(":/i18n")))
        QCoreApplication::installTranslator(own);
    SetTextTranslator(&TranslateThroughQt);
}
