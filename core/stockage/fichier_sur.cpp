#include "stockage/fichier_sur.h"

#include "stockage/proprietaire.h"
#include "texte/erreurs.h"

#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#include <stdlib.h>
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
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
// written, so it is not reported. On Windows the rename writes through.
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

// Forgets the last failure, before a call whose failure is then taken with
// code_echec().
void effacer_echec()
{
    errno = 0;
#ifdef _WIN32
    _doserrno = 0;
#endif
}

// The code of the failure of the C library call just made. On Windows the
// C runtime keeps the system's own code beside errno, which it maps coarsely
// (a file in use becomes "access denied"): the message gives the system's.
int code_echec()
{
#ifdef _WIN32
    if (_doserrno != 0)
        return ErreurFichier::code_pour_windows(_doserrno);
#endif
    return ErreurFichier::code_pour_errno(errno == 0 ? EIO : errno);
}

int code_echec(const std::error_code& e)
{
#ifdef _WIN32
    if (e.category() == std::system_category())
        return ErreurFichier::code_pour_windows(static_cast<unsigned long>(e.value()));
#endif
    return ErreurFichier::code_pour_errno(e.value());
}

[[noreturn]] void echec(const std::filesystem::path& temporaire, int code)
{
    std::error_code ignore;
    std::filesystem::remove(temporaire, ignore);
    throw ErreurFichier(code);
}

// Gives the new file the old one's name. Windows would refuse to rename over
// an existing file, and its C library would convert the names to the ANSI
// code page.
void remplacer(const std::filesystem::path& temporaire, const std::filesystem::path& chemin)
{
#ifdef _WIN32
    if (!MoveFileExW(temporaire.c_str(), chemin.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        echec(temporaire, ErreurFichier::code_pour_windows(GetLastError()));
#else
    std::error_code e;
    std::filesystem::rename(temporaire, chemin, e);
    if (e)
        echec(temporaire, code_echec(e));
#endif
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

    // Windows opens narrow names in the ANSI code page, which cannot name
    // every folder: the name goes as it is, in UTF-16.
    effacer_echec();
#ifdef _WIN32
    std::FILE* f = ::_wfopen(temporaire.c_str(), L"wb");
#else
    std::FILE* f = std::fopen(temporaire.string().c_str(), "wb");
#endif
    if (!f)
        throw ErreurFichier(code_echec());

    effacer_echec();
    const bool ecrit =
        std::fwrite(contenu.data(), 1, contenu.size(), f) == contenu.size() && std::fflush(f) == 0 && vers_disque(f);
    const int erreur_ecriture = code_echec();
    effacer_echec();
    const bool ferme = std::fclose(f) == 0;
    if (!ecrit)
        echec(temporaire, erreur_ecriture);
    if (!ferme)
        echec(temporaire, code_echec());

    // The new file keeps the old one's owner and group, so that a save made
    // as root leaves the user's book theirs. Where the process may not set
    // them, only a file of its own user's is replaced: anything else would
    // pass someone's book to this user. A new file takes the folder's owner
    // where the process may, and is its own user's otherwise.
    if (existe) {
        if (meme_proprietaire(temporaire, chemin) == Proprietaire::refuse)
            echec(temporaire, ErreurFichier::code_pour_errno(EACCES));
        fs::permissions(temporaire, ancien.permissions(), e);
        if (e)
            echec(temporaire, code_echec(e));
    } else {
        const fs::path dossier = chemin.parent_path();
        meme_proprietaire(temporaire, dossier.empty() ? fs::path(".") : dossier);
    }
    remplacer(temporaire, chemin);
    dossier_vers_disque(chemin.parent_path());
}

std::filesystem::path mettre_de_cote(const std::filesystem::path& chemin)
{
    namespace fs = std::filesystem;
    for (int n = 0; n < 1000; ++n) {
        fs::path cible = chemin;
        cible += ".illisible";
        if (n > 0)
            cible += "." + std::to_string(n);
        std::error_code e;
        if (fs::exists(cible, e) || e)
            continue;
        fs::rename(chemin, cible, e);
        return e ? fs::path{} : cible;
    }
    return {};
}

void supprimer_fichier(const std::filesystem::path& chemin)
{
    namespace fs = std::filesystem;
    std::error_code e;
    const fs::file_status etat = fs::symlink_status(chemin, e);
    if (!fs::is_regular_file(etat) && !fs::is_symlink(etat))
        return;
    fs::remove(chemin, e);
    if (e)
        throw ErreurFichier(code_echec(e));
    dossier_vers_disque(chemin.parent_path());
}

} // namespace rappelune
