#pragma once

#include <QFile>
#include <QString>

#include <filesystem>

namespace rappelune {

// File names between Qt and the book's files, each in the system's own form:
// UTF-16 on Windows, where an 8-bit name is in the ANSI code page and loses
// what it cannot hold ("Łukasz"); elsewhere the bytes Qt gives names, as the
// standard library's own UTF-16 conversion throws on a name not in UTF-8.
inline std::filesystem::path en_chemin(const QString& nom)
{
#ifdef Q_OS_WIN
    return std::filesystem::path(nom.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(nom).toStdString());
#endif
}

inline QString depuis_chemin(const std::filesystem::path& chemin)
{
#ifdef Q_OS_WIN
    return QString::fromStdWString(chemin.native());
#else
    return QFile::decodeName(QByteArray::fromStdString(chemin.native()));
#endif
}

} // namespace rappelune
