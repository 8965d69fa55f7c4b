#pragma once
#include <string_view>

#include "link/language.h"

namespace korvex {

// The words both programs' windows say alike, one table a language: the
// questions before edits or a loaded sound are lost, and the choice of
// language. Each window's own words are in its table (korvex/, tamlo/).
struct WindowTexts {
    // Unsaved edits, before a close, a read or an open; %1 is the project
    // file's name.
    std::string_view askSaveFile;
    std::string_view askSaveNew;
    std::string_view discard;
    // A sound loaded and not written to the module, before it is lost.
    std::string_view askSound;
    std::string_view dropSound;
    std::string_view cancel;
    // The menu's choice of language; each language is named in its own
    // (LanguageName).
    std::string_view languageMenu;
    std::string_view languagePrompt;
    // Told in the language chosen, once it differs from the window's.
    std::string_view languageLater;
};

inline constexpr WindowTexts kWindowRussian{
    .askSaveFile = "Конфигурация изменена. Сохранить изменения в файле «%1»?",
    .askSaveNew = "Изменения конфигурации не сохранены в файле проекта. Сохранить их?",
    .discard = "Не сохранять",
    .askSound = "Загруженный звук не записан в модуль («Записать звук») и будет потерян. Продолжить без него?",
    .dropSound = "Отказаться от звука",
    .cancel = "Отмена",
    .languageMenu = "&Язык",
    .languagePrompt = "Язык программы; действует со следующего запуска",
    .languageLater = "Программа будет на русском языке со следующего запуска.",
};

inline constexpr WindowTexts kWindowEnglish{
    .askSaveFile = "The configuration has changed. Save the changes to \"%1\"?",
    .askSaveNew = "The configuration has changes that are not saved in a project file. Save them?",
    .discard = "Don't Save",
    .askSound =
        "The sound loaded has not been written to the module (\"Write sound\") and will be lost. Go on without it?",
    .dropSound = "Discard Sound",
    .cancel = "Cancel",
    .languageMenu = "&Language",
    .languagePrompt = "The program's language; takes effect at the next start",
    .languageLater = "The program will be in English from its next start.",
};

inline const WindowTexts& WindowTextsFor(Language language) {
    return language == Language::Russian ? kWindowRussian : kWindowEnglish;
}

}  // namespace korvex
