#pragma once
#include <span>
#include <string_view>

#include "link/language.h"

namespace korvex::cli {

// The words of --help, one table per language. A line is keyed by what it
// describes: "" the program, "read-log" a command, "--port" a global option,
// "read-log --csv" or "show IN" a command's own, "--help" every help flag.
struct HelpText {
    std::string_view key;
    std::string_view text;
};
struct HelpTexts {
    std::span<const HelpText> lines;
    // The parser's own words, keyed as it names them ("Usage", "OPTIONS",
    // "REQUIRED" ...; "Options" and "Subcommands" are its group headings).
    std::span<const HelpText> words;
};
const HelpTexts& HelpTextsFor(Language language);

// The entry under `key`; std::out_of_range when there is none, so a line
// left out of a table stops every run instead of showing blank.
std::string_view HelpLine(std::span<const HelpText> table, std::string_view key);

}  // namespace korvex::cli
