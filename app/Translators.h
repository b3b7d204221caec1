#pragma once
// The editor in the user's language: DraVik's own translations (built into
// the program under :/i18n) and Qt's for its own dialogs and key names,
// chosen from the user's locale (LANGUAGE, LC_ALL, LC_MESSAGES, LANG, as
// QLocale reads them). The model's texts (platform/Translation.h) are then
// translated through Qt as well.

class QCoreApplication;

void InstallTranslators(QCoreApplication& app);
