#pragma once
// Texts the user reads, in the user's language where a translation is
// known. Code without Qt marks such a text with
// QT_TRANSLATE_NOOP("Context", "text"), which lupdate collects into the
// translation files (res/translations/), and shows Translate("Context",
// "text"). Who translates is installed at start: the command line a table
// made from the translation files at build time, the editor Qt's
// translators. Until then, and for a text without translation, Translate
// returns the text itself.

#include <initializer_list>
#include <string>
#include <string_view>

#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x // as Qt defines it
#endif

// Returns the translation of source in context; null when it has none.
using TextTranslator = const char* (*)(const char* context, const char* source);

void SetTextTranslator(TextTranslator translator);
std::string Translate(const char* context, const char* source);

// text with %1, %2, ... replaced by the arguments, as QString::arg does for
// a translated text whose words come in another order.
std::string FormatText(std::string_view text, std::initializer_list<std::string_view> arguments);
