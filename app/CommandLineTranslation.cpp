/*
 * Picks the user's language from the environment and answers text lookups from a table compiled
 * into the program. TranslateCommandLineMessages walks the wanted languages, stores the first one
 * the table holds in g_language and installs TranslateFromTable, which reads that variable on each
 * lookup. With no match, nothing is installed.
 */
#include "app/CommandLineTranslation.h"

#include "platform/Translation.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

struct CTranslatedText {
    const char* language;
    const char* context;
    const char* source;
    const char* translation;
};

// Generated from res/translations/*.ts by dravik_ts_table.
constexpr CTranslatedText kTexts[] = {
#include "CommandLineTexts.inc"
    { "", "", "", "" },
};

std::string g_language; // of the table, the one chosen

const char* TranslateFromTable(const char* context, const char* source)
{
    for (const CTranslatedText& text : kTexts)
        if (g_language == text.language && std::strcmp(text.source, source) == 0
            && std::strcmp(text.context, context) == 0)
            return text.translation;
    return nullptr;
}

bool TableHolds(const std::string& language)
{
    for (const CTranslatedText& text : kTexts)
        if (!language.empty() && language == text.language)
            return true;
    return false;
}

// An unset variable and an empty one both come back as an empty view.
std::string_view Variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

} // namespace

std::vector<std::string> UserLanguages()
{
    std::string_view list = Variable("LANGUAGE");
    if (list.empty())
        for (const char* name : { "LC_ALL", "LC_MESSAGES", "LANG" })
            if (list = Variable(name); !list.empty())
                break;
    std::vector<std::string> languages;
    while (!list.empty()) {
        const std::size_t colon = std::min(list.find(':'), list.size());
        std::string_view name = list.substr(0, colon);
        // Without the clamp, the last name, which has no colon after it, would make this step past
        // the end of the list.
        list.remove_prefix(std::min(colon + 1, list.size()));
        name = name.substr(0, std::min(name.find('.'), name.find('@')));
        if (name == "C" || name == "POSIX")
            break;
        if (name.empty())
            continue;
        // LANGUAGE=de_AT.UTF-8:fr gives de_AT, de, fr, so a regional translation is tried before
        // the plain one.
        languages.emplace_back(name);
        if (const std::size_t underscore = name.find('_'); underscore != std::string_view::npos)
            languages.emplace_back(name.substr(0, underscore));
    }
    return languages;
}

void TranslateCommandLineMessages()
{
    for (const std::string& language : UserLanguages()) {
        if (TableHolds(language)) {
            // Set before the translator is installed, so that no lookup runs with the language
            // still empty.
            g_language = language;
            SetTextTranslator(&TranslateFromTable);
            return;
        }
    }
}
