#pragma once
// The command line's messages (and the file layer's, which it prints) in
// the user's language, without Qt: the executable answers --help,
// --version and an SVG export before any part is loaded. The translations
// are a table made at build time from the translation files
// (tools/TsToTable.cpp), for the contexts the Qt-free code uses; the
// language is chosen as Qt chooses it, so that the windows and the command
// line agree.

#include <string>
#include <vector>

// The user's languages, most wanted first, as Qt on Linux reads them:
// LANGUAGE (a list separated by colons) when set, otherwise the first of
// LC_ALL, LC_MESSAGES and LANG that is set. Each name comes as given
// without codeset and modifier ("de_DE"), then as its language alone
// ("de"); "C" and "POSIX" stand for the untranslated texts and end the list.
std::vector<std::string> UserLanguages();

// Installs the table's translator for the first of the user's languages it
// holds (platform/Translation.h); with none, the texts stay as written.
void TranslateCommandLineMessages();
