// The core's text tables in both languages: every text there in each, the
// English ones without a Russian letter, the Russian ones not the English
// ones copied; a module's missing field is the profile's, never a missing text.
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "link/profile.h"
#include "model/communicator_texts.h"
#include "model/messages_texts.h"
#include "model/names_texts.h"
#include "model/page_names.h"
#include "model/phones_texts.h"
#include "model/properties_texts.h"
#include "model/zones_texts.h"
#include "report/report_texts.h"
#include "text_fields.h"
#include "voice/voice_rules.h"

namespace korvex {
namespace {

using test::HasCyrillic;
using test::PointerFields;
using test::TextFields;

// A table's texts in the two languages, field by field. `blank` names the
// fields that are empty on purpose in the one table (an empty prefix).
void ExpectComplete(const std::vector<std::string_view>& russian, const std::vector<std::string_view>& english,
                    const char* table, const std::vector<std::size_t>& blankEnglish = {}) {
    ASSERT_EQ(russian.size(), english.size()) << table;
    bool anyRussian = false;
    for (std::size_t i = 0; i < russian.size(); ++i) {
        const bool blank = std::find(blankEnglish.begin(), blankEnglish.end(), i) != blankEnglish.end();
        EXPECT_FALSE(russian[i].empty()) << table << " field " << i;
        EXPECT_EQ(english[i].empty(), blank) << table << " field " << i;
        EXPECT_FALSE(HasCyrillic(english[i])) << table << ": " << english[i];
        anyRussian = anyRussian || HasCyrillic(russian[i]);
    }
    EXPECT_TRUE(anyRussian) << table << ": the Russian table holds no Russian word";
}

template <typename Table>
std::vector<std::string_view> Pointers(const Table& table) {
    std::vector<std::string_view> texts;
    for (const char* text : PointerFields(table)) texts.push_back(text ? std::string_view(text) : std::string_view());
    return texts;
}

template <typename Table>
std::vector<std::string_view> Views(const Table& table) {
    const auto fields = TextFields(table);
    return {fields.begin(), fields.end()};
}

TEST(TextsComplete, PageTables) {
    using enum Language;
    ExpectComplete(Pointers(PageNamesFor(Russian)), Pointers(PageNamesFor(English)), "PageNames");
    ExpectComplete(Pointers(PhonesTextsFor(Russian)), Pointers(PhonesTextsFor(English)), "PhonesTexts");
    ExpectComplete(Pointers(MessagesTextsFor(Russian)), Pointers(MessagesTextsFor(English)), "MessagesTexts");
    ExpectComplete(Pointers(ZonesTextsFor(Russian)), Pointers(ZonesTextsFor(English)), "ZonesTexts");
    ExpectComplete(Pointers(PropertiesTextsFor(Russian)), Pointers(PropertiesTextsFor(English)), "PropertiesTexts");
    ExpectComplete(Pointers(CommunicatorTextsFor(Russian)), Pointers(CommunicatorTextsFor(English)),
                   "CommunicatorTexts");
    ExpectComplete(Pointers(NamesTextsFor(Russian)), Pointers(NamesTextsFor(English)), "NamesTexts");
    ExpectComplete(Pointers(ReportTextsFor(Russian)), Pointers(ReportTextsFor(English)), "ReportTexts");
}

// One table per module and language: the compact module's English free-memory
// line has nothing before the figure.
TEST(TextsComplete, VoiceTexts) {
    for (ModuleKind kind : {ModuleKind::Full, ModuleKind::Compact}) {
        const auto russian = Views(VoiceTextsFor(ProfileFor(kind, Language::Russian)));
        const auto english = Views(VoiceTextsFor(ProfileFor(kind, Language::English)));
        std::vector<std::size_t> blank;
        if (kind == ModuleKind::Compact)
            blank.push_back(&VoiceTextsFor(CompactProfile()).freeBefore - &VoiceTextsFor(CompactProfile()).tooLarge);
        ExpectComplete(russian, english, ProfileFor(kind).name.data(), blank);
        // Each program's own words stay with its module in its own language.
        EXPECT_NE(VoiceTextsFor(ProfileFor(kind, Language::Russian)).badRate,
                  VoiceTextsFor(
                      ProfileFor(kind == ModuleKind::Full ? ModuleKind::Compact : ModuleKind::Full, Language::Russian))
                      .badRate);
    }
    EXPECT_EQ(VoiceTextsFor(FullProfile()).badRate, "Частота только 22050, 16000, 11025 Гц");
    EXPECT_EQ(VoiceTextsFor(CompactProfile()).badRate, "Error: not 22050 Hz!");
}

// What only the full module has is a fact of its profile, in either language.
TEST(TextsComplete, FullOnlyFieldsAreTheProfiles) {
    for (Language language : {Language::Russian, Language::English}) {
        EXPECT_TRUE(ProfileFor(ModuleKind::Full, language).hasObjectName);
        EXPECT_TRUE(ProfileFor(ModuleKind::Full, language).hasComSpeed);
        EXPECT_FALSE(ProfileFor(ModuleKind::Compact, language).hasObjectName);
        EXPECT_FALSE(ProfileFor(ModuleKind::Compact, language).hasComSpeed);
    }
}

}  // namespace
}  // namespace korvex
