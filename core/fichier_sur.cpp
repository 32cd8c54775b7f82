#include "fichier_sur.h"

#include "erreurs.h"
#include "proprietaire.h"

#include <cerrno>
#include <cstdio>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace rappelune {

namespace {

bool vers_disque(std::FILE* f)
{
#ifdef _WIN32
    return _commit(_fileno(f)) == 0;
#else
    return fsync(fileno(f)) == 0;
#endif
}

// Makes the rename itself durable; a failure here loses nothing already
// written, so it is not reported.
void dossier_vers_disque([[maybe_unused]] const std::filesystem::path& dossier)
{
#ifndef _WIN32
    const int fd = ::open(dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#endif
}

[[noreturn]] void echec(const std::filesystem::path& temporaire, int e)
{
    std::error_code ignore;
    std::filesystem::remove(temporaire, ignore);
    throw ErreurFichier::depuis_errno(e == 0 ? EIO : e);
}

} // namespace

std::filesystem::path chemin_temporaire(const std::filesystem::path& chemin)
{
    std::filesystem::path temporaire = chemin;
    temporaire += ".tmp";
    return temporaire;
}

void retirer_temporaire(const std::filesystem::path& chemin)
{
    namespace fs = std::filesystem;
    const fs::path temporaire = chemin_temporaire(chemin);
    std::error_code e;
    // A folder of that name was not left by a save.
    const fs::file_status etat = fs::symlink_status(temporaire, e);
    if (fs::is_regular_file(etat) || fs::is_symlink(etat))
        fs::remove(temporaire, e);
}

void ecrire_fichier(const std::filesystem::path& chemin, std::string_view contenu)
{
    namespace fs = std::filesystem;
    const fs::path temporaire = chemin_temporaire(chemin);

    // A file the user made read-only is not replaced, as writing over it in
    // place would fail; one that is kept private stays private.
    std::error_code e;
    const fs::file_status ancien = fs::status(chemin, e);
    const bool existe = fs::is_regular_file(ancien);
    if (existe && (ancien.permissions() & fs::perms::owner_write) == fs::perms::none)
        throw ErreurFichier(5);

    errno = 0;
    std::FILE* f = std::fopen(temporaire.string().c_str(), "wb");
    if (!f)
        throw ErreurFichier::depuis_errno(errno == 0 ? EIO : errno);

    errno = 0;
    const bool ecrit = std::fwrite(contenu.data(), 1, contenu.size(), f) == contenu.size()
                       && std::fflush(f) == 0 && vers_disque(f);
    const int erreur_ecriture = errno;
    errno = 0;
    const bool ferme = std::fclose(f) == 0;
    if (!ecrit)
        echec(temporaire, erreur_ecriture);
    if (!ferme)
        echec(temporaire, errno);

    // The new file keeps the old one's owner and group, so that a save made
    // as root leaves the user's book theirs. Where the process may not set
    // them, only a file of its own user's is replaced: anything else would
    // pass someone's book to this user. A new file takes the folder's owner
    // where the process may, and is its own user's otherwise.
    if (existe) {
        if (meme_proprietaire(temporaire, chemin) == Proprietaire::refuse)
            echec(temporaire, EACCES);
        fs::permissions(temporaire, ancien.permissions(), e);
        if (e)
            echec(temporaire, e.value());
    } else {
        const fs::path dossier = chemin.parent_path();
        meme_proprietaire(temporaire, dossier.empty() ? fs::path(".") : dossier);
    }
    fs::rename(temporaire, chemin, e);
    if (e)
        echec(temporaire, e.value());
    dossier_vers_disque(chemin.parent_path());
}

} // namespace rappelune
