#pragma once

#include <QString>

#include <filesystem>

namespace rappelune {

// File names between Qt and the book's files, in UTF-16 both ways: on
// Windows that is the system's own form, where an 8-bit one would lose what
// the ANSI code page cannot hold ("Łukasz").
inline std::filesystem::path en_chemin(const QString& nom)
{
    return std::filesystem::path(nom.toStdU16String());
}

inline QString depuis_chemin(const std::filesystem::path& chemin)
{
    return QString::fromStdU16String(chemin.u16string());
}

} // namespace rappelune
