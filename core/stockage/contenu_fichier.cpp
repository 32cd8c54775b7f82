/*
 * Reads a file whole, in binary blocks, and turns a failure to open or to read into an
 * ErreurFichier.
 */
#include "stockage/contenu_fichier.h"

#include "texte/erreurs.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <system_error>

namespace rappelune {

std::string contenu_fichier(const std::filesystem::path& chemin)
{
    std::error_code e;
    // On Linux fopen can open a folder and only the read then fails, so a folder is refused before
    // the open.
    if (std::filesystem::is_directory(chemin, e))
        throw ErreurFichier(5);
    errno = 0;
    // Windows opens narrow names in the ANSI code page: the name goes in UTF-16.
#ifdef _WIN32
    std::FILE* brut = ::_wfopen(chemin.c_str(), L"rb");
#else
    std::FILE* brut = std::fopen(chemin.c_str(), "rb");
#endif
    if (!brut)
        throw ErreurFichier::depuis_errno(errno ? errno : ENOENT);
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(brut, &std::fclose);

    std::string octets;
    char tampon[1 << 16];
    for (;;) {
        const std::size_t lus = std::fread(tampon, 1, sizeof tampon, f.get());
        octets.append(tampon, lus);
        // A short block means the end or an error, which ferror then tells apart; a file of
        // exactly 65536 bytes takes a second read of 0 bytes.
        if (lus < sizeof tampon)
            break;
    }
    if (std::ferror(f.get()))
        throw ErreurFichier::depuis_errno(errno ? errno : EIO);
    return octets;
}

} // namespace rappelune
