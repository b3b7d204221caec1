#pragma once
// The desktop's own list of recently used files, the XBEL file that file
// choosers and launchers of every desktop read
// ($XDG_DATA_HOME/recently-used.xbel). The editor adds each drawing it opens
// or saves there, beside its own recent-file menu.

#include <QString>

// Adds the file at path (absolute) with its type and this program to the
// list in the folder dataHome (the user's data folder when empty). Entries
// of other programs stay as they are; a list that cannot be read is left
// alone rather than replaced. False when nothing was written.
bool AddToDesktopRecentFiles(const QString& path, const QString& mimeType, const QString& dataHome = {});
