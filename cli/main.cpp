// korvex-cli: every module operation for scripts and batch programming.
#include <CLI/CLI.hpp>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/cli_error.h"
#include "cli/cli_files.h"
#include "cli/cli_texts.h"
#include "cli/compare_commands.h"
#include "cli/config_commands.h"
#include "cli/help_language.h"
#include "cli/help_sections.h"
#include "cli/help_texts.h"
#include "cli/log_commands.h"
#include "cli/module_session.h"
#include "cli/parse_errors.h"
#include "cli/shell_completion.h"
#include "cli/stop_signal.h"
#include "cli/settings_commands.h"
#include "cli/sound_commands.h"
#include "cli/utf8_console.h"
#include "link/profile.h"
#include "model/file_io.h"
#include "sim/port_factory.h"
#include "sim/port_model.h"
#include "sim/simulated_ft232r.h"
#if KORVEX_WITH_AUDIO
#include "cli/speak_command.h"
#endif
#if KORVEX_WITH_FTDI
#include "ftdi/ftdi_port.h"
#endif

using namespace korvex;
using namespace korvex::cli;

namespace {

void PrintError(const std::string& message) { WriteText(stderr, message + "\n"); }

// The module and the language of the messages are known even when the
// command line does not parse.
bool CompactAsked(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--compact") return true;
    }
    return false;
}

std::string LanguageAsked(int argc, char** argv) {
    constexpr std::string_view kOption = "--language";
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg(argv[i]);
        if (arg == kOption && i + 1 < argc) return argv[i + 1];
        if (arg.starts_with(kOption) && arg.size() > kOption.size() && arg[kOption.size()] == '=')
            return std::string(arg.substr(kOption.size() + 1));
    }
    return {};
}

// --language, else the locale's language, else the module's program's own.
const Profile& SpeakingProfile(bool compact, const std::string& asked) {
    const ModuleKind kind = compact ? ModuleKind::Compact : ModuleKind::Full;
    std::optional<Language> language = LanguageNamed(asked);
    if (!language)
        language = LanguageOfLocale(EnvironmentText("LC_ALL"), EnvironmentText("LC_MESSAGES"), EnvironmentText("LANG"));
    return ProfileFor(kind, language.value_or(DefaultLanguage(kind)));
}

}  // namespace

int main(int argc, char** argv) {
    Utf8Arguments utf8Args(argc, argv);
    argc = utf8Args.Count();
    argv = utf8Args.Values();
    GlobalOptions options;
#if KORVEX_WITH_FTDI
    SetFtdiPortOpener(&OpenFtdiCable);
#endif

    // The help speaks the messages' language, so that language is known before
    // the command line is described.
    const Profile& earlyProfile = SpeakingProfile(CompactAsked(argc, argv), LanguageAsked(argc, argv));
    const HelpTexts& help = HelpTextsFor(earlyProfile.language);
    const auto text = [&](std::string_view key) { return std::string(HelpLine(help.lines, key)); };
    CLI::App app{text(""), "korvex-cli"};
    app.set_help_flag("-h,--help", text("--help"));
    app.require_subcommand(1);
    app.fallthrough();
    app.set_version_flag("--version", "korvex-cli " KORVEX_VERSION, text("--version"));
    app.add_flag("--compact", options.compact, text("--compact"));
    app.add_option("--language", options.language, text("--language"))->check(CLI::IsMember({"ru", "en"}));
    app.add_option("--port", options.port, text("--port"));
    app.add_option("--trace", options.trace, text("--trace"));
    app.add_option("--sim-fault", options.faults, text("--sim-fault"))->allow_extra_args(false);
    app.add_option("--sim-port", options.simPort, text("--sim-port"));
    app.add_option("--sim-pace", options.simPace, text("--sim-pace"));
    app.add_option("--bus", options.bus, text("--bus"));
    app.add_flag("--stats", options.stats, text("--stats"));

    bool probeJson = false;
    auto* probe = app.add_subcommand("probe", text("probe"));
    probe->add_flag("--json", probeJson, text("probe --json"));

    bool writeMarker = false, identifyJson = false;
    auto* identify = app.add_subcommand("identify", text("identify"));
    identify->add_flag("--write-marker", writeMarker, text("identify --write-marker"));
    identify->add_flag("--json", identifyJson, text("identify --json"));

    std::string readConfigOut;
    auto* readConfig = app.add_subcommand("read-config", text("read-config"));
    readConfig->add_option("-o", readConfigOut, text("read-config -o"))->required();

    std::string writeConfigIn, writeConfigSince;
    bool writeConfigJson = false;
    auto* writeConfig = app.add_subcommand("write-config", text("write-config"));
    writeConfig->add_option("IN", writeConfigIn, text("write-config IN"))->required();
    writeConfig->add_option("--since", writeConfigSince, text("write-config --since"));
    writeConfig->add_flag("--json", writeConfigJson, text("write-config --json"));

    std::string showIn;
    bool showJson = false;
    auto* show = app.add_subcommand("show", text("show"));
    show->add_option("IN", showIn, text("show IN"))->required();
    show->add_flag("--json", showJson, text("show --json"));

    std::string buildIn, buildOut, buildDate;
    auto* build = app.add_subcommand("build", text("build"));
    build->add_option("IN", buildIn, text("build IN"))->required();
    build->add_option("-o", buildOut, text("build -o"))->required();
    build->add_option("--date", buildDate, text("build --date"));

    // read-log and decode-log list the same way.
    LogOptions logOptions;
    const auto addListingOptions = [&](CLI::App* command) {
        auto* csv = command->add_option("--csv", logOptions.csv, text("read-log --csv"));
        command->add_flag("--show-codes", logOptions.showCodes, text("read-log --show-codes"));
        command->add_flag("--json", logOptions.json, text("read-log --json"))->excludes(csv);
        command->add_option("--encoding", logOptions.encoding, text("read-log --encoding"))
            ->check(CLI::IsMember({kCsvCp1251, kCsvUtf8}));
    };
    auto* readLog = app.add_subcommand("read-log", text("read-log"));
    addListingOptions(readLog);

    std::string decodeLogRaw;
    auto* decodeLog = app.add_subcommand("decode-log", text("decode-log"));
    decodeLog->add_option("RAW", decodeLogRaw, text("decode-log RAW"))->required();
    addListingOptions(decodeLog);

    auto* clearLog = app.add_subcommand("clear-log", text("clear-log"));

    std::string soundDir;
    auto* readSound = app.add_subcommand("read-sound", text("read-sound"));
    readSound->add_option("-d", soundDir, text("read-sound -d"))->required();

    WriteSoundOptions soundOptions;
    auto* writeSound = app.add_subcommand("write-sound", text("write-sound"));
    writeSound->add_flag("--fresh", soundOptions.fresh, text("write-sound --fresh"));
    writeSound->add_option("--slot", soundOptions.slots, text("write-sound --slot"))
        ->allow_extra_args(false)
        ->required();
    writeSound->add_option("--encoder", soundOptions.encoder, text("write-sound --encoder"))
        ->check(CLI::IsMember({"plain", "trellis"}));
    writeSound->add_flag("--json", soundOptions.json, text("write-sound --json"));
    // Conversion and speech come with korvex_audio; without it write-sound
    // takes the WAV intake's files only and there is no speak.
#if KORVEX_WITH_AUDIO
    auto* writeSoundRate = writeSound->add_option("--rate", soundOptions.rate, text("write-sound --rate"));
    writeSound->add_flag("--cut", soundOptions.cut, text("write-sound --cut"));

    SpeakOptions speakOptions;
    auto* speak = app.add_subcommand("speak", text("speak"));
    speak->add_option("TEXT", speakOptions.text, text("speak TEXT"))->required();
    speak->add_option("--lang", speakOptions.language, text("speak --lang"))->check(CLI::IsMember({"ru", "en"}));
    speak->add_option("-o", speakOptions.out, text("speak -o"))->required();
    auto* speakRate = speak->add_option("--rate", speakOptions.rate, text("speak --rate"));
#endif

    DiffOptions diffOptions;
    auto* diff = app.add_subcommand("diff", text("diff"));
    diff->add_option("A", diffOptions.left, text("diff A"))->required();
    diff->add_option("B", diffOptions.right, text("diff B"));
    diff->add_flag("--json", diffOptions.json, text("diff --json"));

    ReportOptions reportOptions;
    auto* report = app.add_subcommand("report", text("report"));
    report->add_option("IN", reportOptions.in, text("report IN"))->required();
    report->add_option("-o", reportOptions.out, text("report -o"))->required();
    report->add_option("--log", reportOptions.log, text("report --log"));

    // After the commands, which would take it for their own help too.
    app.footer(HelpSectionsText(earlyProfile.language));
    // Printed from the definition above, so they cannot miss a command or
    // an option; both end the program as --version does.
    CompletionHints hints{.values = {{"--bus", {"spec", "fast"}},
                                     {"--sim-pace", {"virtual", "real"}},
                                     {"--language", {"ru", "en"}},
                                     {"--sim-fault", {"absent", "write-protect", "flip-read:", "flip-write:", "pull:"}},
                                     {"--port", {"demo"}}},
                          .portOption = "--port"};
    for (const PortModel& model : PortModels()) hints.values["--sim-port"].emplace_back(model.name);
    hints.values["--sim-port"].emplace_back(kBitBangPortName);
    app.add_option_function<std::string>(
           "--completion",
           [&](const std::string& shell) {
               WriteText(stdout, shell == "zsh" ? ZshCompletion(app, hints) : BashCompletion(app, hints));
               throw CLI::Success();
           },
           text("--completion"))
        ->check(CLI::IsMember({"bash", "zsh"}));
    // The manual page's sections from the table --help prints (packaging/).
    app.add_flag_callback("--man-sections",
                          [] {
                              WriteText(stdout, ManSectionsInclude());
                              throw CLI::Success();
                          })
        ->group("");

    SpeakHelpIn(app, help.words);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Through WriteText, so that a Russian help shows on a Windows console too.
        if (e.get_name() == "CallForHelp") {
            WriteText(stdout, app.help());
            return e.get_exit_code();
        }
        if (e.get_exit_code() == 0) return app.exit(e);  // --version, --completion
        PrintError(ParseErrorMessage(app, e, TextsFor(earlyProfile)));
        return kExitUsage;
    }
    if (options.port.empty()) options.port = EnvironmentText(kPortVariable);
#if KORVEX_WITH_AUDIO
    soundOptions.rateGiven = writeSoundRate->count() > 0;
    speakOptions.rateGiven = speakRate->count() > 0;
#endif

    const Profile& profile = SpeakingProfile(options.compact, options.language);
    std::optional<PortStats> stats;
    const Context ctx{options, profile, TextsFor(profile), &stats};
    int code = kExitOk;
    InstallSignalHandlers();
    try {
        const bool needsModule = probe->parsed() || identify->parsed() || readConfig->parsed() ||
                                 writeConfig->parsed() || readLog->parsed() || clearLog->parsed() ||
                                 readSound->parsed() || writeSound->parsed() ||
                                 (diff->parsed() && diffOptions.right.empty());
        if (needsModule) RequirePortNamed(ctx);
        CheckGlobalOptions(ctx);
        {
            // Outputs that would destroy an input of the same command.
            std::vector<std::filesystem::path> inputs{writeConfigIn, showIn, buildIn, decodeLogRaw, reportOptions.in,
                                                      reportOptions.log};
            std::vector<std::filesystem::path> outputs{options.trace, readConfigOut, buildOut, logOptions.csv,
                                                       reportOptions.out};
            if (const auto memory = MemoryFileOf(ctx)) inputs.push_back(*memory);
            for (const auto& slot : soundOptions.slots) inputs.emplace_back(slot.second);
            if (readSound->parsed()) {
                for (int slot = 0; slot < profile.slotCount; ++slot) outputs.push_back(SlotFile(soundDir, slot));
            }
            RefuseOutputOverInput(outputs, inputs, ctx.texts);
            RefuseSameOutputs(outputs, ctx.texts);
        }
        if (probe->parsed()) code = ProbeCommand(ctx, probeJson);
        else if (identify->parsed()) code = Identify(ctx, writeMarker, identifyJson);
        else if (readConfig->parsed()) code = ReadConfigCommand(ctx, readConfigOut);
        else if (writeConfig->parsed())
            code = WriteConfigCommand(ctx, writeConfigIn, writeConfigSince, writeConfigJson);
        else if (show->parsed()) code = ShowCommand(ctx, showIn, showJson);
        else if (build->parsed()) code = BuildCommand(ctx, buildIn, buildOut, buildDate);
        else if (readLog->parsed()) code = ReadLogCommand(ctx, logOptions);
        else if (decodeLog->parsed()) code = DecodeLogCommand(ctx, decodeLogRaw, logOptions);
        else if (clearLog->parsed()) code = ClearLogCommand(ctx);
        else if (readSound->parsed()) code = ReadSoundCommand(ctx, soundDir);
        else if (writeSound->parsed()) code = WriteSoundCommand(ctx, soundOptions);
        else if (diff->parsed()) code = DiffCommand(ctx, diffOptions);
        else if (report->parsed()) code = ReportCommand(ctx, reportOptions);
#if KORVEX_WITH_AUDIO
        else if (speak->parsed()) code = SpeakCommand(ctx, speakOptions);
#endif
    } catch (const CliError& e) {
        PrintError(e.what());
        code = e.Code();
    } catch (const std::exception& e) {
        PrintError(e.what());
        code = kExitInput;
    }
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        // A result that could not be written is a failure whatever it said
        // (diff's 5 included); a command that failed has told its failure,
        // and a failed write to stdout is told only once.
        if (code == kExitOk || code == kExitDiffers) {
            PrintError(std::string(ctx.texts.fileWrite) + "stdout: " + std::strerror(errno));
            code = kExitInput;
        }
    }
    if (options.stats && stats) PrintError(StatsLine(*stats));
    // A transfer stopped by Ctrl+C: the command has ended cleanly, and the
    // program ends as the signal ends a well-behaved tool.
    if (const int signal = StoppingSignal(); signal != 0) {
        std::fflush(stderr);
        EndBySignal(signal);
    }
    return code;
}
