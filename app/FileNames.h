#pragma once
// File names are bytes on this system, and need not be UTF-8. Inside the
// program's QStrings a name keeps every byte: valid UTF-8 is decoded as
// usual, and each byte that is not part of valid UTF-8 is held as the lone
// surrogate U+DC00 + byte (as Python's "surrogateescape" does), which no
// decoded text contains. FileNameToBytes gives back exactly the bytes the
// name came from. Qt's own file classes would replace such bytes, so names
// go to the system through these functions only.

#include <QString>

#include <string>
#include <string_view>

QString FileNameFromBytes(std::string_view bytes);
std::string FileNameToBytes(const QString& name);
// The name for people to read: the bytes that are not UTF-8 shown as U+FFFD.
QString FileNameForDisplay(const QString& name);

// The absolute form of name (relative names are taken from the current
// folder), with "." and ".." and doubled slashes resolved as QDir::cleanPath
// does; bytes are kept.
QString AbsoluteFileName(const QString& name);
// The last part of the name.
QString FileNameOnly(const QString& name);

// A name chosen in a file dialog: Qt's dialogs show a name that is not
// UTF-8 with U+FFFD in place of its bytes, and return it so. When no file
// of that name exists, the folder's entry it stands for (the only one that
// reads so) is taken instead; any other name is returned as it is.
QString ResolveDialogFileName(const QString& chosen);
