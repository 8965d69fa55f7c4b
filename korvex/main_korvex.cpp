#include <QApplication>

#include "link/profile.h"
#include "app/app_model.h"
#include "app/program_language.h"
#include "app/start_command.h"
#include "pages/file_page.h"
#include "korvex/korvex_frame.h"
#include "korvex/korvex_view.h"
#include "app/toolbar_icons.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("korvex"));
    QApplication::setApplicationDisplayName(QStringLiteral("Korvex"));
    // Ties the window to its menu entry, so the desktop shows the entry's name and icon.
    QApplication::setDesktopFileName(QStringLiteral("org.korvex.korvex"));
    QApplication::setWindowIcon(korvex::ApplicationIcon());
    // The user's choice, else the system's, else the program's own; Qt's
    // own buttons and file dialogs and the command line's answers speak it too.
    const korvex::Language language = korvex::StartLanguage(korvex::ModuleKind::Full, korvex::SystemLocaleName());
    korvex::InstallQtTexts(language);
    const korvex::StartCommand start =
        korvex::ParseStartCommand(QApplication::arguments(), korvex::ModuleKind::Full, language);
    if (start.action != korvex::StartCommand::Action::Run) return korvex::PrintStartCommand(start);

    korvex::AppModel model(korvex::ProfileFor(korvex::ModuleKind::Full, language));
    korvex::CMainFrame frame(model);
    frame.show();
    frame.View()->GetFilePage()->OpenAtStart(start);
    return app.exec();
}
