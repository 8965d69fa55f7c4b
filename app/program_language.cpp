#include "app/program_language.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "app/program_settings.h"

namespace korvex {

std::string_view LanguageName(Language language) { return language == Language::Russian ? "Русский" : "English"; }

QString SystemLocaleName() {
    // The first display language ("ru-RU"), in the locale's spelling the
    // language rules read ("ru_RU").
    QString first = QLocale::system().uiLanguages().value(0, QLocale::system().name());
    return first.replace(QLatin1Char('-'), QLatin1Char('_'));
}

Language StartLanguage(ModuleKind kind, const QString& localeName) {
    if (const std::optional<Language> chosen = RememberedLanguage()) return *chosen;
    if (const std::optional<Language> spoken = LanguageOfLocaleName(localeName.toStdString())) return *spoken;
    return DefaultLanguage(kind);
}

QTranslator* InstallQtTexts(Language language, const QString& folder) {
    const QString from = folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
    auto* translator = new QTranslator(QCoreApplication::instance());
    const QString file = QDir(from).filePath(
        QStringLiteral("qtbase_%1.qm")
            .arg(QLatin1String(LanguageCode(language).data(), qsizetype(LanguageCode(language).size()))));
    // That file alone: QTranslator::load would fall back to another (qtbase.qm).
    if (QFileInfo(file).isFile() && translator->load(file) && QCoreApplication::installTranslator(translator))
        return translator;
    delete translator;
    return nullptr;
}

}  // namespace korvex
