#pragma once
#include <QString>

#include "app/app_model.h"

class QMenu;
class QWidget;

namespace korvex {

// The words around the choice of language, from the window's table.
struct LanguageMenuTexts {
    QString title;   // the submenu's
    QString prompt;  // each entry's status tip
    // What is told, in the language chosen, once it differs from the
    // window's: by Language, Russian first.
    QString later[2];
};

// Adds to `menu` a submenu holding one checkable entry per language, named
// in itself ("Русский", "English"), one checked: the language remembered,
// else the window's (the model's profile). Choosing an entry remembers it
// for the next start (RememberLanguage); the window keeps its language,
// as its pages, port and edits stay as they are; when the choice differs
// from it, the user is told so through the model's dialogs, in the
// language chosen. Object names: "languageMenu" (the submenu's action),
// "language_ru", "language_en".
QMenu* AddLanguageMenu(QMenu& menu, AppModel& model, QWidget* window, const LanguageMenuTexts& texts);

}  // namespace korvex
