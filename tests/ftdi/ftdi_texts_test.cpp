#include <gtest/gtest.h>

#include "ftdi/ftdi_texts.h"
#include "text_fields.h"

namespace korvex {
namespace {

// Every FTDI text in each language, whatever the module; the English ones
// with no Russian in them.
TEST(FtdiTexts, CompleteInBothLanguages) {
    for (ModuleKind kind : {ModuleKind::Full, ModuleKind::Compact}) {
        const auto russian = test::TextFields(FtdiTextsFor(ProfileFor(kind, Language::Russian)));
        const auto english = test::TextFields(FtdiTextsFor(ProfileFor(kind, Language::English)));
        ASSERT_EQ(russian.size(), english.size());
        for (std::size_t i = 0; i < russian.size(); ++i) {
            EXPECT_TRUE(test::HasCyrillic(russian[i])) << russian[i];
            EXPECT_FALSE(english[i].empty()) << i;
            EXPECT_FALSE(test::HasCyrillic(english[i])) << english[i];
        }
    }
}

}  // namespace
}  // namespace korvex
