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
};

inline constexpr TamloTexts kTamloEnglish{
    .caption = "Configurator, 4 zones",
    .pageButtons = {"File", "Properties", "Messages", "Phones", "Zones"},
    .exit = "Exit",
    .help = "&Help",
    .manual = "&Manual",
    .manualTip = "The user manual (F1)",
};

inline constexpr TamloTexts kTamloRussian{
    .caption = "Конфигуратор, 4 зоны",
    .pageButtons = {"Файл", "Свойства", "Сообщения", "Телефоны", "Зоны"},
    .exit = "Выход",
    .help = "&Справка",
    .manual = "&Руководство пользователя",
    .manualTip = "Руководство пользователя (F1)",
};

inline const TamloTexts& TamloTextsFor(Language language) {
    return language == Language::English ? kTamloEnglish : kTamloRussian;
}

}  // namespace korvex
