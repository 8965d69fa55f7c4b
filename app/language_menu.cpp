#include "app/language_menu.h"

#include <QActionGroup>
#include <QMenu>

#include "app/program_language.h"
#include "app/program_settings.h"
#include "app/qt_paths.h"
#include "app/window_texts.h"

namespace korvex {

QMenu* AddLanguageMenu(QMenu& menu, AppModel& model, QWidget* window) {
    const WindowTexts& texts = WindowTextsFor(model.profile.language);
    QMenu* languages = menu.addMenu(QtText(texts.languageMenu));
    languages->menuAction()->setObjectName("languageMenu");
    languages->menuAction()->setStatusTip(QtText(texts.languagePrompt));
    auto* group = new QActionGroup(languages);
    group->setExclusive(true);
    const Language running = model.profile.language;
    const Language chosen = RememberedLanguage().value_or(running);
    for (Language language : kLanguages) {
        QAction* entry = languages->addAction(QtText(LanguageName(language)));
        entry->setObjectName(QStringLiteral("language_%1").arg(QtText(LanguageCode(language))));
        entry->setStatusTip(QtText(texts.languagePrompt));
        entry->setCheckable(true);
        entry->setChecked(language == chosen);
        group->addAction(entry);
        const QString later = QtText(WindowTextsFor(language).languageLater);
        QObject::connect(entry, &QAction::triggered, languages, [&model, window, language, running, later] {
            RememberLanguage(language);
            if (language != running) model.dialogs->Message(window, QMessageBox::Information, later);
        });
    }
    return languages;
}

}  // namespace korvex
