#pragma once
#include <QSettings>
#include <QString>
#include <optional>

#include "link/language.h"

namespace korvex {

// The little a program keeps between runs, under its own name: the folder
// the file dialogs start in, the port last opened and the language chosen.
QSettings ProgramSettings();

// The port whose opening worked last ("COM3", a device path, "demo"); empty
// before the first.
QString LastPort();
void RememberPort(const QString& name);

// The language the user chose in the window (key "language": "ru" or
// "en"); nullopt before any choice and for a value that names none.
std::optional<Language> RememberedLanguage();
void RememberLanguage(Language language);

}  // namespace korvex
