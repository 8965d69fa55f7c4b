#pragma once
#include <QFile>
#include <QString>

#include <filesystem>
#include <string_view>

namespace korvex {

// The one way a path the user chose (a QString) reaches the core: wide on
// Windows, where the 8-bit encoding is the ANSI code page and cannot hold
// every name; the file system's own encoding elsewhere.
inline std::filesystem::path FsPath(const QString& path) {
#ifdef _WIN32
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

// UTF-8 text from the core (messages, names, paths as text) as a QString.
inline QString QtText(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// A menu entry's text shown where no letter can be pressed (a list's item):
// the "&" before its keyboard letter dropped, a doubled "&&" kept as one.
inline QString QtTextWithoutShortcut(std::string_view utf8) {
    QString text = QtText(utf8);
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == u'&') text.remove(i, 1);  // the next character stays, even when it is "&"
    return text;
}

}  // namespace korvex
