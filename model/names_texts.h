#pragma once
#include "link/language.h"

namespace korvex {

// Words of the Names page (UTF-8; the full module only), in each language.
struct NamesTexts {
    const char* zoneHeader;       // over the zone names
    const char* partitionHeader;  // over the partition names
    const char* userHeader;       // over the user names
    const char* numberHeader;     // over the row numbers
    const char* soundHeader;      // over the voice message column
    const char* soundItem;        // followed by 1..6: "Wav 1".."Wav 6"
    const char* emptyList;        // what a list shows without rows
};

inline constexpr NamesTexts kNamesRussian{
    .zoneHeader = "Назв. Зоны",
    .partitionHeader = "Назв. Раздела",
    .userHeader = "Пользователь",
    .numberHeader = "№",
    .soundHeader = "Звук",
    .soundItem = "Wav ",
    .emptyList = " С п и с о к  п у с т ",
};

inline constexpr NamesTexts kNamesEnglish{
    .zoneHeader = "Zone name",
    .partitionHeader = "Partition name",
    .userHeader = "User",
    .numberHeader = "#",
    .soundHeader = "Sound",
    .soundItem = "Wav ",
    .emptyList = " T h e  l i s t  i s  e m p t y ",
};

constexpr const NamesTexts& NamesTextsFor(Language language) {
    return language == Language::Russian ? kNamesRussian : kNamesEnglish;
}

}  // namespace korvex
