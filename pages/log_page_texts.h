#pragma once
#include "link/language.h"

namespace korvex {

// Words of the Log page's buttons and its CSV file dialog (UTF-8; the full
// module only), in each language. The list's headers and rows come from
// log/log_rows.h.
struct LogPageTexts {
    const char* read;
    const char* clear;
    const char* save;
    const char* showCode;
    const char* saveTitle;
    const char* saveFilter;  // two entries, both for *.csv, as the program always offered them
    const char* cannotSave;  // followed by the file and the reason
};

inline constexpr LogPageTexts kLogPageRussian{
    .read = "Вычитать журнал",
    .clear = "Очистить журнал",
    .save = "Сохранить как csv...",
    .showCode = "Показывать код события",
    .saveTitle = "Save csv file",
    .saveFilter = "CSV files (*.csv);;cfg files(*.csv)",
    .cannotSave = "Не удалось сохранить файл",
};

inline constexpr LogPageTexts kLogPageEnglish{
    .read = "Read log",
    .clear = "Clear log",
    .save = "Save as csv...",
    .showCode = "Show event code",
    .saveTitle = "Save csv file",
    .saveFilter = "CSV files (*.csv);;cfg files(*.csv)",
    .cannotSave = "Cannot save the file",
};

constexpr const LogPageTexts& LogPageTextsFor(Language language) {
    return language == Language::Russian ? kLogPageRussian : kLogPageEnglish;
}

}  // namespace korvex
