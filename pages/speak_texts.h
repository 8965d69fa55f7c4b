#pragma once
#include <string_view>

#include "link/profile.h"

namespace korvex {

// The File page's words for spoken and converted messages, in each language. The first
// voice is the one the dialog offers first.
struct SpeakTexts {
    std::string_view speakText;   // the button
    std::string_view title;       // the dialog
    std::string_view text;
    std::string_view language;
    std::string_view firstName;
    std::string_view firstCode;
    std::string_view secondName;
    std::string_view secondCode;
    std::string_view rate;
    std::string_view convertTitle;  // the rate question before a file is converted
    std::string_view convertRate;
};

inline constexpr SpeakTexts kSpeakRussian{
    .speakText = "Озвучить текст...",
    .title = "Озвучить текст",
    .text = "Текст:",
    .language = "Язык:",
    .firstName = "Русский",
    .firstCode = "ru",
    .secondName = "Английский",
    .secondCode = "en",
    .rate = "Частота:",
    .convertTitle = "Преобразование звука",
    .convertRate = "Звук будет преобразован. Частота:",
};

inline constexpr SpeakTexts kSpeakEnglish{
    .speakText = "Speak text...",
    .title = "Speak text",
    .text = "Text:",
    .language = "Language:",
    .firstName = "English",
    .firstCode = "en",
    .secondName = "Russian",
    .secondCode = "ru",
    .rate = "Sample rate:",
    .convertTitle = "Sound conversion",
    .convertRate = "The sound will be converted. Sample rate:",
};

inline const SpeakTexts& SpeakTextsFor(const Profile& profile) {
    return profile.language == Language::Russian ? kSpeakRussian : kSpeakEnglish;
}

}  // namespace korvex
