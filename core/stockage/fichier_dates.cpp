#include "stockage/fichier_dates.h"

#include "stockage/enregistrement.h"
#include "stockage/fichier_sur.h"
#include "texte/erreurs.h"

#include <cerrno>
#include <cstdint>
#include <fstream>
#include <system_error>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace rappelune {

namespace {

namespace fs = std::filesystem;

// Whether the file opens for reading; a folder does not.
bool lisible(const fs::path& chemin, std::ifstream& f)
{
    std::error_code e;
    if (fs::is_directory(chemin, e))
        return false;
    f.open(chemin, std::ios::binary);
    return f.is_open();
}

// Asks that a table about to be written be backed by 2 MB pages where the
// system offers them on request (Linux). A full book's rows take some 10 MB,
// written once at start: in 4 KB pages that is thousands of page faults, the
// largest part of the start's time on some virtual machines. Only whole large
// pages inside the table are asked for, so nothing else is touched.
void grandes_pages(void* debut, std::size_t taille)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    const std::uintptr_t page = std::uintptr_t{1} << 21;
    const std::uintptr_t d = (reinterpret_cast<std::uintptr_t>(debut) + page - 1) & ~(page - 1);
    const std::uintptr_t f = (reinterpret_cast<std::uintptr_t>(debut) + taille) & ~(page - 1);
    if (f > d)
        madvise(reinterpret_cast<void*>(d), f - d, MADV_HUGEPAGE);
#else
    (void)debut;
    (void)taille;
#endif
}

// Reads the records into the book a block at a time, so that the file is
// never held whole beside the book it fills. The first record goes into the
// blank row of the emptied book. False when the file does not open or a read
// fails; the book then holds what was read so far.
bool lire_fiches(const fs::path& chemin, Carnet& carnet, int& nb_lus)
{
    std::ifstream f;
    if (!lisible(chemin, f))
        return false;
    std::error_code e;
    if (const std::uintmax_t taille = fs::file_size(chemin, e); !e) {
        carnet.lignes().reserve(1 + static_cast<std::size_t>(taille / Enregistrement::taille));
        grandes_pages(carnet.lignes().data(), carnet.lignes().capacity() * sizeof(Ligne));
    }

    // Whole records only, so that none straddles two blocks.
    std::vector<char> bloc(256 * Enregistrement::taille);
    for (;;) {
        f.read(bloc.data(), static_cast<std::streamsize>(bloc.size()));
        const auto lus = static_cast<std::size_t>(f.gcount());
        for (std::size_t d = 0; d + Enregistrement::taille <= lus; d += Enregistrement::taille) {
            if (nb_lus > 0)
                carnet.ajouter_ligne();
            Enregistrement::remplir(reinterpret_cast<const unsigned char*>(bloc.data() + d), carnet.lignes().back());
            ++nb_lus;
        }
        if (!f)
            return !f.bad();
    }
}

} // namespace

void sauver(const Carnet& carnet, const fs::path& repertoire)
{
    const fs::path chemin = repertoire / nom_fichier_dates;
    std::error_code e;
    // A book that cannot be read may be the user's whole book: it is never
    // replaced. Closed before the rename, which an open file would block on
    // some systems.
    std::ifstream existant;
    if (fs::exists(chemin, e) && !lisible(chemin, existant))
        throw ErreurFichier(5);
    existant.close();
    sauver_annees(carnet, repertoire);

    std::string octets;
    octets.reserve(static_cast<std::size_t>(carnet.nb_entrees()) * Enregistrement::taille);
    for (int r = 1; r < carnet.RowCount(); ++r) {
        const Ligne& ligne = carnet.ligne(r);
        if (ligne[cle_date].empty())
            continue;
        const Enregistrement fiche = Enregistrement::depuis_ligne(ligne);
        octets.append(reinterpret_cast<const char*>(fiche.octets.data()), fiche.octets.size());
    }
    ecrire_fichier(chemin, octets);
}

namespace {

Lecture lire(Carnet& carnet, const fs::path& repertoire, bool mettre_de_cote_si_illisible)
{
    const fs::path chemin = repertoire / nom_fichier_dates;
    Lecture lecture;
    std::error_code e;
    const fs::file_status etat = fs::symlink_status(chemin, e);
    // A folder that cannot be searched hides whether there is a book: it is
    // taken as one that cannot be read, never as none.
    if (etat.type() == fs::file_type::not_found)
        return lecture;

    carnet.vider();
    int nb_lus = 0;
    if (!fs::exists(etat) || !lire_fiches(chemin, carnet, nb_lus)) {
        carnet.vider();
        lecture.etat = Lecture::Etat::illisible;
        if (mettre_de_cote_si_illisible) {
            lecture.mis_de_cote = mettre_de_cote(chemin);
            // The years are this book's: they go aside with it, or the next
            // save, of the book started in its place, would drop them.
            if (!lecture.mis_de_cote.empty())
                lecture.annees.mis_de_cote = mettre_de_cote(repertoire / nom_fichier_annees);
        }
        return lecture;
    }

    lecture.etat = Lecture::Etat::lu;
    lecture.nb_lus = nb_lus;
    lecture.annees = lire_annees(carnet.annees(), repertoire, mettre_de_cote_si_illisible);
    return lecture;
}

} // namespace

Lecture lire(Carnet& carnet, const fs::path& repertoire) { return lire(carnet, repertoire, true); }

Lecture consulter(Carnet& carnet, const fs::path& repertoire) { return lire(carnet, repertoire, false); }

} // namespace rappelune
