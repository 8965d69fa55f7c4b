#include "voice/voice_rules.h"

#include <algorithm>

namespace korvex {
namespace {

constexpr std::uint16_t kFullRates[] = {22050, 16000, 11025};
constexpr std::uint16_t kCompactRates[] = {22050};

const VoiceRules kFullVoice{
    .acceptedRates = kFullRates,
    .defaultRate = 0,
    .hasRateCode = true,
    .intakeLimit = kMemorySize - 2048 - 1,
    .refusalDecodesSlot = true,
};

const VoiceRules kCompactVoice{
    .acceptedRates = kCompactRates,
    .defaultRate = 22050,
    .hasRateCode = false,
    .intakeLimit = kMemorySize - 832,
    .refusalDecodesSlot = false,
};

const VoiceTexts kFullRussian{
    .tooLarge = "Слишком большой файл",
    .unknownFormat = "Неизвестный формат",
    .badRate = "Частота только 22050, 16000, 11025 Гц",
    .badBits = "Разрешение только 8 бит",
    .badChannels = "Только моно",
    .cannotOpen = "Не удалось открыть файл",
    .cannotRead = "Не удалось прочитать файл",
    .shorterThanHeader = "Файл короче заголовка WAV (44 байта)",
    .overMemory = "Звуковые сообщения не помещаются в память:",
    .overMemoryBytes = "байт, свободно",
    .overMemoryRoom = "байт. Ничего не записано.",
    .freeBefore = "Свободно ",
    .freeAfter = " кБайт",
};

// Each text above in the other language.
const VoiceTexts kFullEnglish{
    .tooLarge = "The file is too large",
    .unknownFormat = "Unknown format",
    .badRate = "Sample rate only 22050, 16000, 11025 Hz",
    .badBits = "8-bit resolution only",
    .badChannels = "Mono only",
    .cannotOpen = "Cannot open the file",
    .cannotRead = "Cannot read the file",
    .shorterThanHeader = "The file is shorter than a WAV header (44 bytes)",
    .overMemory = "The voice messages do not fit in the memory:",
    .overMemoryBytes = "bytes, free",
    .overMemoryRoom = "bytes. Nothing was written.",
    .freeBefore = "Free ",
    .freeAfter = " KB",
};

const VoiceTexts kCompactEnglish{
    .tooLarge = "File is too long",
    .unknownFormat = "Unknown format!",
    .badRate = "Error: not 22050 Hz!",
    .badBits = "Error: not 8-bit!",
    .badChannels = "Error: not mono!",
    .cannotOpen = "Cannot open file",
    .cannotRead = "Cannot read file",
    .shorterThanHeader = "File is shorter than a WAV header (44 bytes)",
    .overMemory = "Audio messages do not fit in the memory:",
    .overMemoryBytes = "bytes, room for",
    .overMemoryRoom = "bytes. Nothing was written.",
    .freeBefore = "",
    .freeAfter = " KByte are free",
};

// Each text above in the other language.
const VoiceTexts kCompactRussian{
    .tooLarge = "Файл слишком длинный",
    .unknownFormat = "Неизвестный формат!",
    .badRate = "Ошибка: не 22050 Гц!",
    .badBits = "Ошибка: не 8 бит!",
    .badChannels = "Ошибка: не моно!",
    .cannotOpen = "Не удалось открыть файл",
    .cannotRead = "Не удалось прочитать файл",
    .shorterThanHeader = "Файл короче заголовка WAV (44 байта)",
    .overMemory = "Звуковые сообщения не помещаются в память:",
    .overMemoryBytes = "байт, места",
    .overMemoryRoom = "байт. Ничего не записано.",
    .freeBefore = "Свободно ",
    .freeAfter = " кБайт",
};

}  // namespace

const VoiceRules& VoiceRulesFor(const Profile& profile) {
    return profile.kind == ModuleKind::Full ? kFullVoice : kCompactVoice;
}

const VoiceTexts& VoiceTextsFor(const Profile& profile) {
    const bool russian = profile.language == Language::Russian;
    if (profile.kind == ModuleKind::Full) return russian ? kFullRussian : kFullEnglish;
    return russian ? kCompactRussian : kCompactEnglish;
}

std::uint32_t VoiceRoom(const Profile& profile) {
    return std::min<std::uint32_t>(profile.capacity, kMemorySize - profile.voiceStart);
}

}  // namespace korvex
