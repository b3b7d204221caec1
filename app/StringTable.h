#pragma once
// The program's string table: for each command the status-bar prompt and
// the tool tip, written as one string "prompt\ntip"; besides those the
// application title, the document template string and the status-bar
// indicator texts. The table holds the English texts, marked for the
// translation files (context "StringTable"); the functions below return
// them in the user's language.

#include <QString>

#include <span>

struct CStringResource {
    int id;
    const char* text;
};

// Every string of the table, in no particular order.
std::span<const CStringResource> StringTable();

// The whole string of id; empty when the table has none.
QString LoadStringResource(int id);
// The part before the first new-line (the whole string when there is none).
QString PromptOf(int id);
// The part after the first new-line; empty when there is none.
QString TipOf(int id);
