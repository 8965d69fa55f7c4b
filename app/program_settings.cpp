#include "app/program_settings.h"

#include <QApplication>

namespace korvex {

namespace {
const QString kLastPort = QStringLiteral("lastPort");
const QString kLanguage = QStringLiteral("language");
}  // namespace

QSettings ProgramSettings() {
    return QSettings(
        QApplication::organizationName().isEmpty() ? QApplication::applicationName() : QApplication::organizationName(),
        QApplication::applicationName());
}

QString LastPort() { return ProgramSettings().value(kLastPort).toString(); }

void RememberPort(const QString& name) { ProgramSettings().setValue(kLastPort, name); }

std::optional<Language> RememberedLanguage() {
    return LanguageNamed(ProgramSettings().value(kLanguage).toString().toStdString());
}

void RememberLanguage(Language language) {
    ProgramSettings().setValue(kLanguage, QString::fromLatin1(LanguageCode(language).data()));
}

}  // namespace korvex
