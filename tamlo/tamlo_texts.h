#pragma once
#include <string_view>

#include "link/language.h"

namespace korvex {

// The words of the compact program's main dialog (UTF-8), one table a
// language. The pages take theirs from their own tables by the profile.
struct TamloTexts {
    std::string_view caption;
    // Page button captions by page number 1..5.
    std::string_view pageButtons[5];
    std::string_view exit;
    std::string_view help;  // the button whose menu holds the manual and the language
    std::string_view manual;
    std::string_view manualTip;
    // The Help menu's choice of language; each language is named in its
    // own (LanguageName).
    std::string_view languageMenu;
    std::string_view languagePrompt;
    // Told in the language chosen, once it differs from the dialog's.
    std::string_view languageLater;
    // Closing with unsaved edits; %1 is the project file's name.
    std::string_view askSaveFile;
    std::string_view askSaveNew;
    std::string_view discard;
    // A sound loaded and not written to the module, before it is lost.
    std::string_view askSound;
    std::string_view dropSound;
    std::string_view cancel;
};

inline constexpr TamloTexts kTamloEnglish{
    .caption = "Configurator, 4 zones",
    .pageButtons = {"File", "Properties", "Messages", "Phones", "Zones"},
    .exit = "Exit",
    .help = "&Help",
    .manual = "&Manual",
    .manualTip = "The user manual (F1)",
    .languageMenu = "&Language",
    .languagePrompt = "The program's language; takes effect at the next start",
    .languageLater = "The program will be in English from its next start.",
    .askSaveFile = "The configuration has changed. Save the changes to \"%1\"?",
    .askSaveNew = "The configuration has changes that are not saved in a project file. Save them?",
    .discard = "Don't Save",
    .askSound =
        "The sound loaded has not been written to the module (\"Write sound\") and will be lost. Go on without it?",
    .dropSound = "Discard Sound",
    .cancel = "Cancel",
};

inline constexpr TamloTexts kTamloRussian{
    .caption = "Конфигуратор, 4 зоны",
    .pageButtons = {"Файл", "Свойства", "Сообщения", "Телефоны", "Зоны"},
    .exit = "Выход",
    .help = "&Справка",
    .manual = "&Руководство пользователя",
    .manualTip = "Руководство пользователя (F1)",
    .languageMenu = "&Язык",
    .languagePrompt = "Язык программы; действует со следующего запуска",
    .languageLater = "Программа будет на русском языке со следующего запуска.",
    .askSaveFile = "Конфигурация изменена. Сохранить изменения в файле «%1»?",
    .askSaveNew = "Изменения конфигурации не сохранены в файле проекта. Сохранить их?",
    .discard = "Не сохранять",
    .askSound = "Загруженный звук не записан в модуль («Записать звук») и будет потерян. Продолжить без него?",
    .dropSound = "Отказаться от звука",
    .cancel = "Отмена",
};

inline const TamloTexts& TamloTextsFor(Language language) {
    return language == Language::English ? kTamloEnglish : kTamloRussian;
}

}  // namespace korvex
