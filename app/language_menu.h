#pragma once

#include "app/app_model.h"

class QMenu;
class QWidget;

namespace korvex {

// Adds to `menu` a submenu holding one checkable entry per language, named
// in itself ("Русский", "English"), one checked: the language remembered,
// else the window's (the model's profile). Choosing an entry remembers it
// for the next start (RememberLanguage); the window keeps its language,
// as its pages, port and edits stay as they are; when the choice differs
// from it, the user is told so through the model's dialogs, in the
// language chosen. Object names: "languageMenu" (the submenu's action),
// "language_ru", "language_en".
QMenu* AddLanguageMenu(QMenu& menu, AppModel& model, QWidget* window);

}  // namespace korvex
