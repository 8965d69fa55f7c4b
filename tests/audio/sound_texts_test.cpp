#include <gtest/gtest.h>

#include "audio/sound_texts.h"
#include "text_fields.h"

namespace korvex {
namespace {

// The converted and spoken sound's words in each language, whatever the
// module: the same texts there in both, the English ones without Russian.
TEST(SoundTexts, CompleteInBothLanguages) {
    for (ModuleKind kind : {ModuleKind::Full, ModuleKind::Compact}) {
        const auto russian = test::TextFields(SoundTextsFor(ProfileFor(kind, Language::Russian)));
        const auto english = test::TextFields(SoundTextsFor(ProfileFor(kind, Language::English)));
        ASSERT_EQ(russian.size(), english.size());
        bool anyRussian = false;
        for (std::size_t i = 0; i < russian.size(); ++i) {
            EXPECT_EQ(russian[i].empty(), english[i].empty()) << i;
            EXPECT_FALSE(test::HasCyrillic(english[i])) << english[i];
            anyRussian = anyRussian || test::HasCyrillic(russian[i]);
        }
        EXPECT_TRUE(anyRussian);
    }
}

}  // namespace
}  // namespace korvex
