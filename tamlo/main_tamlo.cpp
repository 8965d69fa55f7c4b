#include <QApplication>

#include "app/program_language.h"
#include "app/start_command.h"
#include "pages/file_page.h"
#include "tamlo/tamlo_app.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tamlo"));
    QApplication::setApplicationDisplayName(QStringLiteral("Tamlo"));
    // Ties the window to its menu entry, so the desktop shows the entry's name and icon.
    QApplication::setDesktopFileName(QStringLiteral("org.korvex.tamlo"));
    // The user's choice, else the system's, else the program's own; Qt's
    // own buttons and file dialogs and the command line's answers speak it too.
    const korvex::Language language = korvex::StartLanguage(korvex::ModuleKind::Compact, korvex::SystemLocaleName());
    korvex::InstallQtTexts(language);
    const korvex::StartCommand start =
        korvex::ParseStartCommand(QApplication::arguments(), korvex::ModuleKind::Compact, language);
    if (start.action != korvex::StartCommand::Action::Run) return korvex::PrintStartCommand(start);

    korvex::CTamloApp tamlo(language);
    tamlo.Dialog().GetFilePage()->OpenAtStart(start);
    // The dialog is the whole program: once it has ended there is nothing
    // left to run.
    tamlo.InitInstance();
    return 0;
}
