#pragma once
#include <CLI/CLI.hpp>

#include <span>

#include "cli/help_texts.h"

namespace korvex::cli {

// Gives the parser's own words of --help ("Usage:", "Options:",
// "Subcommands:", "REQUIRED" ...) in the help's language, for the program
// and every command: call once every command and option is defined.
void SpeakHelpIn(CLI::App& app, std::span<const HelpText> words);

}  // namespace korvex::cli
