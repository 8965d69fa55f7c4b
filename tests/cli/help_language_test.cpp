// --help speaks the language the messages take: the program's and every
// command's, the parser's own headings and the closing sections too.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cli/cli_runner.h"
#include "cli/help_listing.h"
#include "cli/help_sections.h"
#include "cli/help_texts.h"
#include "text_fields.h"

namespace korvex::test {
namespace {

using cli::HelpText;

std::vector<std::string_view> Keys(std::span<const HelpText> table) {
    std::vector<std::string_view> keys;
    for (const HelpText& line : table) keys.push_back(line.key);
    return keys;
}

// Both tables describe the same things, each with a text of its own language.
TEST(HelpTexts, BothLanguagesHaveEveryEntry) {
    const cli::HelpTexts& english = cli::HelpTextsFor(Language::English);
    const cli::HelpTexts& russian = cli::HelpTextsFor(Language::Russian);
    for (const auto& [en, ru] : {std::pair{english.lines, russian.lines}, std::pair{english.words, russian.words}}) {
        EXPECT_EQ(Keys(en), Keys(ru));
        const std::vector<std::string_view> keys = Keys(en);
        EXPECT_EQ(std::set(keys.begin(), keys.end()).size(), keys.size()) << "a key twice";
        for (const HelpText& line : en) {
            EXPECT_FALSE(line.text.empty()) << line.key;
            EXPECT_FALSE(HasCyrillic(line.text)) << line.key;
        }
        for (const HelpText& line : ru) EXPECT_TRUE(HasCyrillic(line.text)) << line.key << ": " << line.text;
    }
    EXPECT_THROW(cli::HelpLine(english.lines, "no-such-command"), std::out_of_range);
}

TEST(HelpTexts, BothLanguagesHaveEverySection) {
    const auto english = cli::HelpSections(Language::English);
    const auto russian = cli::HelpSections(Language::Russian);
    ASSERT_EQ(english.size(), russian.size());
    for (std::size_t s = 0; s < english.size(); ++s) {
        EXPECT_EQ(english[s].manSection, russian[s].manSection);
        EXPECT_FALSE(HasCyrillic(english[s].heading));
        EXPECT_TRUE(HasCyrillic(russian[s].heading)) << russian[s].heading;
        ASSERT_EQ(english[s].entries.size(), russian[s].entries.size()) << english[s].heading;
        for (std::size_t e = 0; e < english[s].entries.size(); ++e) {
            const cli::HelpEntry& en = english[s].entries[e];
            const cli::HelpEntry& ru = russian[s].entries[e];
            EXPECT_EQ(en.term, ru.term);
            EXPECT_FALSE(en.text.empty()) << en.term;
            EXPECT_FALSE(HasCyrillic(en.text)) << en.term;
            EXPECT_TRUE(HasCyrillic(ru.text)) << ru.term;
        }
    }
}

// The help's entries: a line that starts a paragraph or an entry, with the
// indented lines that continue it (a text too long for its column).
std::vector<std::string> Entries(const std::string& help) {
    std::vector<std::string> entries;
    std::istringstream in(help);
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) continue;
        if (line.starts_with("   ") && !entries.empty()) entries.back() += "\n" + line;
        else entries.push_back(line);
    }
    return entries;
}

struct Headings {
    const char* options;
    const char* commands;
    const char* positionals;
};
constexpr Headings kEnglish{"Options:", "Subcommands:", "Positionals:"};
constexpr Headings kRussian{"Параметры:", "Команды:", "Аргументы:"};

struct HelpCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> environment;
    std::vector<std::string> args;  // before --help or the command
    bool russian;
};
void PrintTo(const HelpCase& c, std::ostream* os) { *os << c.name; }

class CliHelpLanguage : public CliTest, public ::testing::WithParamInterface<HelpCase> {
protected:
    std::string Help(std::vector<std::string> args) {
        std::vector<std::string> all = GetParam().args;
        all.insert(all.end(), args.begin(), args.end());
        const CliResult r = Run(all);
        EXPECT_EQ(r.status, 0) << r.err;
        return r.out;
    }
};

// Every entry of the program's and each command's help is in the language,
// and the same options and commands are listed as in English.
TEST_P(CliHelpLanguage, EveryEntryOfEveryHelp) {
    const HelpCase& c = GetParam();
    for (const auto& [name, value] : c.environment) SetEnvironment(name, value);
    const Headings& headings = c.russian ? kRussian : kEnglish;
    auto english = [&](std::vector<std::string> args) {
        args.insert(args.begin(), {"--language", "en"});
        const CliResult r = Run(args);
        EXPECT_EQ(r.status, 0) << r.err;
        return r.out;
    };

    const std::string program = Help({"--help"});
    const std::set<std::string> commands = Listed(english({"--help"}), kEnglish.commands);
    ASSERT_GE(commands.size(), 14u);
    EXPECT_EQ(Listed(program, headings.commands), commands) << program;
    EXPECT_EQ(Listed(program, headings.options), Listed(english({"--help"}), kEnglish.options)) << program;

    std::vector<std::pair<std::string, std::string>> helps{{"", program}};
    for (const std::string& command : commands) {
        const std::string help = Help({command, "--help"});
        const std::string inEnglish = english({command, "--help"});
        EXPECT_EQ(Listed(help, headings.options), Listed(inEnglish, kEnglish.options)) << command;
        EXPECT_EQ(Listed(help, headings.positionals), Listed(inEnglish, kEnglish.positionals)) << command;
        helps.emplace_back(command, help);
    }
    for (const auto& [command, help] : helps) {
        ASSERT_FALSE(Listed(help, headings.options).empty()) << command << "\n" << help;
        if (!c.russian) {
            EXPECT_FALSE(HasCyrillic(help)) << command << "\n" << help;
            continue;
        }
        for (const std::string& entry : Entries(help)) EXPECT_TRUE(HasCyrillic(entry)) << command << ": " << entry;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cli, CliHelpLanguage,
    ::testing::Values(HelpCase{"RussianOption", {{"LANG", "en_US.UTF-8"}}, {"--language", "ru"}, true},
                      HelpCase{"RussianLocale", {{"LANG", "ru_RU.UTF-8"}}, {}, true},
                      HelpCase{"NoLocale", {}, {}, true},
                      HelpCase{"EnglishOptionOverRussianLocale", {{"LC_ALL", "ru_RU.UTF-8"}}, {"--language=en"}, false},
                      HelpCase{"EnglishLocale", {{"LANG", "en_GB.UTF-8"}}, {}, false},
                      // The compact module's program speaks English when nothing names a language.
                      HelpCase{"CompactNoLocale", {}, {"--compact"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The manual page's sections stay English whatever the help speaks.
TEST_F(CliTest, ManualPageSectionsAreEnglish) {
    SetEnvironment("LC_ALL", "ru_RU.UTF-8");
    const CliResult man = Run({"--man-sections"});
    ASSERT_EQ(man.status, 0) << man.err;
    EXPECT_NE(man.out.find("[=EXIT STATUS]"), std::string::npos);
    EXPECT_FALSE(HasCyrillic(man.out)) << man.out;
}

}  // namespace
}  // namespace korvex::test
