#include "cli/help_language.h"

#include <string>

namespace korvex::cli {
namespace {

// The parser's default group names, which its help prints as headings.
constexpr std::string_view kOptionsGroup = "Options";
constexpr std::string_view kCommandsGroup = "Subcommands";

void RenameGroups(CLI::App& app, const std::string& options, const std::string& commands) {
    // Hidden options have no group and stay hidden.
    for (CLI::Option* option : app.get_options()) {
        if (option->get_group() == kOptionsGroup) option->group(options);
    }
    for (CLI::App* command : app.get_subcommands([](const CLI::App*) { return true; })) {
        if (command->get_group() == kCommandsGroup) command->group(commands);
        RenameGroups(*command, options, commands);
    }
}

}  // namespace

void SpeakHelpIn(CLI::App& app, std::span<const HelpText> words) {
    // The commands share the program's formatter.
    for (const HelpText& word : words) app.get_formatter()->label(std::string(word.key), std::string(word.text));
    RenameGroups(app, std::string(HelpLine(words, kOptionsGroup)), std::string(HelpLine(words, kCommandsGroup)));
}

}  // namespace korvex::cli
