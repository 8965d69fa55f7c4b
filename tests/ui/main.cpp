#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>

#include "app/program_language.h"
#include "app/program_settings.h"
#include "link/language.h"

namespace {

// What a program remembers (the port, the file dialogs' folder) lives in a
// folder of the test program's own and starts empty in every test, so that
// no test sees what another chose, nor a person's own settings.
class ForgetProgramSettings final : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { korvex::ProgramSettings().clear(); }
};

}  // namespace

int main(int argc, char** argv) {
    // Widget tests run without a display unless a platform is asked for.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QApplication app(argc, argv);
    // Asked by the locale tests, which start this program in an environment
    // of their own: say what it reads as the system's language, as the
    // programs read it once at their start, and run no test.
    if (!qEnvironmentVariableIsEmpty("KORVEX_TELL_SYSTEM_LANGUAGE")) {
        const std::optional<korvex::Language> spoken =
            korvex::LanguageOfLocaleName(korvex::SystemLocaleName().toStdString());
        std::printf("system-language=%s\n", spoken ? korvex::LanguageCode(*spoken).data() : "none");
        return 0;
    }
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ForgetProgramSettings);
    return RUN_ALL_TESTS();
}
