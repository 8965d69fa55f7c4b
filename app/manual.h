#pragma once
#include <QString>
#include <QStringList>

#include "app/app_model.h"

class QWidget;

namespace korvex {

// The folders a user manual may lie in, first found first, for a program in
// the folder `program`: beside an installed program
// (PREFIX/share/korvex/manual), in a Windows release folder (doc/manual
// next to the program), then the source tree the program was built from.
QStringList ManualFolders(const QString& program);
QStringList ManualFolders();  // for this program

// The manual's page in `language` ("ru", "en") under the first folder that
// holds one; the other language's where none holds that one; empty when
// there is none at all.
QString FindManual(const QString& language, const QStringList& folders);

// F1 and Help > Manual: opens the manual in the program's language with the
// system's viewer, or tells where it was looked for.
void OpenManual(AppModel& model, QWidget* parent, const QStringList& folders = ManualFolders());

}  // namespace korvex
