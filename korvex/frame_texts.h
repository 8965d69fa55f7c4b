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
    // The View menu's choice of language; each language is named in its own
    // (LanguageName), so a reader of neither finds his.
    std::string_view languageMenu;
    std::string_view languagePrompt;
    // Told in the language chosen, once it differs from the window's.
    std::string_view languageLater;
    std::string_view helpMenu;
    std::string_view manual;
    std::string_view manualTip;
    std::string_view about;
    std::string_view aboutTip;
    std::string_view ready;
    std::string_view aboutCaption;
    std::string_view aboutText;
    std::string_view aboutOk;
    // Closing with unsaved edits; %1 is the project file's name.
    std::string_view askSaveFile;
    std::string_view askSaveNew;
    std::string_view discard;
    // A sound loaded and not written to the module, before it is lost.
    std::string_view askSound;
    std::string_view dropSound;
    std::string_view cancel;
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
    .languageMenu = "&Язык",
    .languagePrompt = "Язык программы; действует со следующего запуска",
    .languageLater = "Программа будет на русском языке со следующего запуска.",
    .helpMenu = "&?",
    .manual = "&Руководство пользователя",
    .manualTip = "Руководство пользователя (F1)",
    .about = "&О программе ...",
    .aboutTip = "О программе",
    .ready = "Готов",
    .aboutCaption = "О программе ...",
    .aboutText = "Конфигуратор сотового автодозвона\n\nВерсия 1.04",
    .aboutOk = "OK",
    .askSaveFile = "Конфигурация изменена. Сохранить изменения в файле «%1»?",
    .askSaveNew = "Изменения конфигурации не сохранены в файле проекта. Сохранить их?",
    .discard = "Не сохранять",
    .askSound = "Загруженный звук не записан в модуль («Записать звук») и будет потерян. Продолжить без него?",
    .dropSound = "Отказаться от звука",
    .cancel = "Отмена",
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
    .languageMenu = "&Language",
    .languagePrompt = "The program's language; takes effect at the next start",
    .languageLater = "The program will be in English from its next start.",
    .helpMenu = "&Help",
    .manual = "&User Manual",
    .manualTip = "User manual (F1)",
    .about = "&About...",
    .aboutTip = "About",
    .ready = "Ready",
    .aboutCaption = "About...",
    .aboutText = "GSM Auto-Dialer Configurator\n\nVersion 1.04",
    .aboutOk = "OK",
    .askSaveFile = "The configuration has changed. Save the changes to \"%1\"?",
    .askSaveNew = "The configuration has changes that are not saved in a project file. Save them?",
    .discard = "Don't Save",
    .askSound =
        "The sound loaded has not been written to the module (\"Write sound\") and will be lost. Go on without it?",
    .dropSound = "Discard Sound",
    .cancel = "Cancel",
    .pageTips = {"File", "Properties", "Messages", "Phones", "Zones", "Log", "Names", "Communicator"},
};

inline const FrameTexts& FrameTextsFor(Language language) {
    return language == Language::Russian ? kFrameRussian : kFrameEnglish;
}

}  // namespace korvex
