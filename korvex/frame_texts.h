#pragma once
#include <string_view>

#include "link/language.h"

namespace korvex {

// The words of the full program's main window (UTF-8), one table a language.
struct FrameTexts {
    std::string_view title;
    std::string_view fileMenu;
    std::string_view open;
    std::string_view save;
    std::string_view exit;
    std::string_view exitPrompt;
    std::string_view viewMenu;
    std::string_view toolbar;
    std::string_view statusBar;
    std::string_view fastTransfer;
    std::string_view fastTransferPrompt;
    std::string_view helpMenu;
    std::string_view manual;
    std::string_view manualTip;
    std::string_view about;
    std::string_view aboutTip;
    std::string_view ready;
    std::string_view aboutCaption;
    std::string_view aboutText;
    std::string_view aboutOk;
    // Tooltip and status prompt of each page button, by page number 1..8.
    std::string_view pageTips[8];
};

inline constexpr FrameTexts kFrameRussian{
    .title = "Конфигуратор сотового автодозвона",
    .fileMenu = "&Файл",
    .open = "&Открыть...",
    .save = "&Сохранить...",
    .exit = "В&ыход",
    .exitPrompt = "Выход из программы",
    .viewMenu = "&Вид",
    .toolbar = "Панели &инструментов",
    .statusBar = "Полоса &статуса",
    .fastTransfer = "&Быстрый обмен",
    .fastTransferPrompt = "Обмен без лишних вызовов и ожиданий; те же байты в модуле",
    .helpMenu = "&?",
    .manual = "&Руководство пользователя",
    .manualTip = "Руководство пользователя (F1)",
    .about = "&О программе ...",
    .aboutTip = "О программе",
    .ready = "Готов",
    .aboutCaption = "О программе ...",
    .aboutText = "Конфигуратор сотового автодозвона\n\nВерсия 1.04",
    .aboutOk = "OK",
    .pageTips = {"Файл", "Свойства", "Сообщения", "Телефоны", "Зоны", "Журнал", "Обозначения", "Коммуникатор"},
};

inline constexpr FrameTexts kFrameEnglish{
    .title = "GSM Auto-Dialer Configurator",
    .fileMenu = "&File",
    .open = "&Open...",
    .save = "&Save...",
    .exit = "E&xit",
    .exitPrompt = "Quit the program",
    .viewMenu = "&View",
    .toolbar = "&Toolbar",
    .statusBar = "&Status Bar",
    .fastTransfer = "&Fast Transfer",
    .fastTransferPrompt = "Transfers without needless calls and waits; the same bytes in the module",
    .helpMenu = "&Help",
    .manual = "&User Manual",
    .manualTip = "User manual (F1)",
    .about = "&About...",
    .aboutTip = "About",
    .ready = "Ready",
    .aboutCaption = "About...",
    .aboutText = "GSM Auto-Dialer Configurator\n\nVersion 1.04",
    .aboutOk = "OK",
    .pageTips = {"File", "Properties", "Messages", "Phones", "Zones", "Log", "Names", "Communicator"},
};

inline const FrameTexts& FrameTextsFor(Language language) {
    return language == Language::Russian ? kFrameRussian : kFrameEnglish;
}

}  // namespace korvex
