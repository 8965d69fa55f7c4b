#pragma once
#include <QString>
#include <optional>
#include <string_view>

#include "link/language.h"
#include "link/profile.h"

class QTranslator;

namespace korvex {

// The languages a program can be set to, in the order its menu lists them.
inline constexpr Language kLanguages[] = {Language::Russian, Language::English};

// A language named in itself ("Русский", "English"), as the menus list it
// whatever the window's language: whoever reads neither finds his own.
std::string_view LanguageName(Language language);

// The language the system's user interface speaks, as Qt reads it (Linux:
// LANGUAGE, LC_ALL, LC_MESSAGES, LANG; Windows: the user's display
// language): a locale name such as "ru_RU" or "C". Read once per process.
QString SystemLocaleName();

// The language a program starts in: the one the user chose in it
// (RememberedLanguage), else the one `localeName` speaks
// (LanguageOfLocaleName), else the program's own (DefaultLanguage).
Language StartLanguage(ModuleKind kind, const QString& localeName);

// Installs Qt's own texts (standard buttons, file dialogs) in `language`:
// qtbase_ru.qm or qtbase_en.qm from `folder`, Qt's translations folder
// unless given. The translator belongs to the application. Null, and
// nothing installed, where the file is missing: Qt then keeps its English.
QTranslator* InstallQtTexts(Language language, const QString& folder = {});

}  // namespace korvex
