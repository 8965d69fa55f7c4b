#pragma once
#include <array>

#include "link/language.h"
#include "model/config_settings.h"
#include "model/sms_layout.h"

namespace korvex {

// Words of the Communicator page (UTF-8; the full module only), in each
// language.
struct CommunicatorTexts {
    const char* noPhone;                                     // first entry of both phone lists
    std::array<const char*, kReportActions> actions;         // "Действие №1".."№4"
    std::array<const char*, kSmsLanguageCount> languages;    // index = SmsLanguage
    const char* actionsBox;
    const char* smsBox;
    const char* typesBox;
    const char* layoutBox;
    const char* phoneLabel;
    const char* languageLabel;
    const char* smsLabel;
    const char* autodialBox;
    std::array<const char*, 7> reportBoxes;  // in kReportBoxBits' order
    std::array<const char*, 3> layoutBoxes;  // by bit of SmsLayoutMask (kLayoutObjectName, Id, Partition)
};

// The report boxes' bits of ReportTypeMask, in the order the page lists
// them: the first three in the left column, the rest in the right one.
inline constexpr int kReportBoxesLeft = 3;
inline constexpr std::array<int, 7> kReportBoxBits = {0, 1, 2, 5, 3, 6, 4};

inline constexpr CommunicatorTexts kCommunicatorRussian{
    .noPhone = "НЕТ",
    .actions = {"Действие №1", "Действие №2", "Действие №3", "Действие №4"},
    .languages = {"Английский", "ПсевдоРусский", "Русский"},
    .actionsBox = "Действия",
    .smsBox = "СМС",
    .typesBox = "Типы отчетов",
    .layoutBox = "Вид СМС",
    .phoneLabel = "Телефон",
    .languageLabel = "Язык",
    .smsLabel = "CMC",
    .autodialBox = "Автодозвон",
    .reportBoxes = {"Тревоги (1xx)", "Восстановления (1xx)", "Постановки/Снятия (4xx)", "Наблюдение (2xx)",
                    "Неисправности (3xx)", "Обходы (5xx)", "Тестовые (6xx)"},
    .layoutBoxes = {"Название объекта", "ID объекта", "Раздел"},
};

inline constexpr CommunicatorTexts kCommunicatorEnglish{
    .noPhone = "No",
    .actions = {"Action #1", "Action #2", "Action #3", "Action #4"},
    .languages = {"English", "Translit", "Russian"},
    .actionsBox = "Actions",
    .smsBox = "SMS",
    .typesBox = "Report types",
    .layoutBox = "SMS layout",
    .phoneLabel = "Phone",
    .languageLabel = "Language",
    .smsLabel = "SMS",
    .autodialBox = "Autocall",
    .reportBoxes = {"Alarms (1xx)", "Restores (1xx)", "Arm/Disarm (4xx)", "Supervision (2xx)", "Troubles (3xx)",
                    "Bypasses (5xx)", "Tests (6xx)"},
    .layoutBoxes = {"Object name", "Object ID", "Partition"},
};

constexpr const CommunicatorTexts& CommunicatorTextsFor(Language language) {
    return language == Language::Russian ? kCommunicatorRussian : kCommunicatorEnglish;
}

}  // namespace korvex
