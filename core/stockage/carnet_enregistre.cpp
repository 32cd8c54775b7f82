#include "stockage/carnet_enregistre.h"

#include "stockage/base_partage.h"
#include "stockage/fichier_dates.h"
#include "stockage/fichier_sur.h"
#include "texte/erreurs.h"

#include <iterator>
#include <utility>
#include <vector>

namespace rappelune {

CarnetEnregistre::CarnetEnregistre(std::filesystem::path repertoire, std::filesystem::path dossier_base)
    : repertoire_(std::move(repertoire)), dossier_base_(std::move(dossier_base))
{
}

void CarnetEnregistre::charge(const Lecture& lecture) { a_jour_ = lecture.etat == Lecture::Etat::lu; }

void CarnetEnregistre::charge(const Lecture& lecture, const Carnet& carnet)
{
    charge(lecture);
    base_ = a_jour_ ? carnet : Carnet{};
    marque_.reset();
    ancetre_.reset();
    if (dossier_base_.empty() || !a_jour_)
        return;
    // The base kept at the last run is an older common book than the one
    // just read: the better ancestor for a conflict copy that came while
    // the program was not running.
    Carnet gardee;
    const bool lue = lire_base_partage(gardee, dossier_base_);
    if (lue && memes_entrees(gardee, base_))
        return;
    if (lue)
        ancetre_ = std::move(gardee);
    garder_base();
}

Rapprochement CarnetEnregistre::avant_sauver(Carnet& carnet, int suivie)
{
    Rapprochement r;
    r.bilan.suivie = suivie;
    if (a_jour_ && marque_ && *marque_ == marquer(repertoire_))
        return r;
    Releve disque = relever(repertoire_);
    switch (disque.etat) {
    case Releve::Etat::illisible:
        // The save refuses to replace it; a book unread since the start
        // goes aside first, its years with it, as at start.
        if (a_jour_)
            return r;
        r.mis_de_cote = mettre_de_cote(repertoire_ / nom_fichier_dates);
        if (r.mis_de_cote.empty())
            throw ErreurFichier(5);
        mettre_de_cote(repertoire_ / nom_fichier_annees);
        r.etat = Rapprochement::Etat::mis_de_cote;
        a_jour_ = true;
        return r;
    case Releve::Etat::a_relire:
        // None there: the save makes it. Being written: what it holds
        // beyond the base comes in, but what it lacks may only be still to
        // come, so nothing goes.
        if (disque.marque.dates.present) {
            r.bilan = fusionner_sans_retrait(a_jour_ ? base_ : Carnet{}, carnet, disque.carnet, suivie);
            if (!r.bilan.vide())
                r.etat = Rapprochement::Etat::fusionne;
        } else {
            a_jour_ = true;
        }
        return r;
    case Releve::Etat::lu: break;
    }
    return prendre(carnet, std::move(disque), suivie);
}

Rapprochement CarnetEnregistre::prendre(Carnet& carnet, Releve disque, int suivie)
{
    Rapprochement r;
    r.bilan.suivie = suivie;
    if (disque.annees_illisibles)
        disque.carnet.annees() = base_.annees();
    if (a_jour_ && memes_entrees(disque.carnet, base_)) {
        marque_ = disque.marque;
        return r;
    }
    r.bilan = fusionner(a_jour_ ? base_ : Carnet{}, carnet, disque.carnet, suivie);
    r.etat = Rapprochement::Etat::fusionne;
    a_jour_ = true;
    nouvelle_base(std::move(disque.carnet), disque.marque);
    return r;
}

void CarnetEnregistre::sauve(const Carnet& carnet)
{
    base_ = carnet;
    a_jour_ = true;
    ancetre_.reset();
    // Read again at the next check rather than trusted: a book that another
    // machine's engine put there just after the save would have these marks.
    marque_.reset();
    garder_base();
}

Rapprochement CarnetEnregistre::relire(Carnet& carnet, int suivie)
{
    Rapprochement r;
    r.bilan.suivie = suivie;
    // Each minute on a book that did not change: two looks at the folder.
    if (marque_ && *marque_ == marquer(repertoire_))
        return r;
    Releve disque = relever(repertoire_);
    if (disque.etat != Releve::Etat::lu) {
        r.etat = Rapprochement::Etat::a_relire;
        return r;
    }
    return prendre(carnet, std::move(disque), suivie);
}

std::vector<CopieTraitee> CarnetEnregistre::traiter_copies(Carnet& carnet, int* suivie)
{
    return traiter_copies_conflit(repertoire_, ancetre_ ? *ancetre_ : base_, carnet, suivie);
}

void CarnetEnregistre::nouvelle_base(Carnet disque, const Marque& marque)
{
    base_ = std::move(disque);
    marque_ = marque;
    ancetre_.reset();
    garder_base();
}

void CarnetEnregistre::garder_base() const
{
    if (dossier_base_.empty())
        return;
    // Without it a restart merges as a union, which loses nothing: a failure
    // here is not the save's.
    try {
        ecrire_base_partage(base_, dossier_base_);
    } catch (const ErreurFichier&) {
    }
}

Reprise CarnetEnregistre::reprendre(Carnet& carnet)
{
    Reprise reprise;
    if (a_jour_)
        return reprise;

    Carnet stocke;
    const Lecture lecture = lire(stocke, repertoire_);
    switch (lecture.etat) {
    case Lecture::Etat::absent: break;
    case Lecture::Etat::illisible:
        if (lecture.mis_de_cote.empty())
            throw ErreurFichier(5);
        reprise.etat = Reprise::Etat::mise_de_cote;
        reprise.mis_de_cote = lecture.mis_de_cote;
        break;
    case Lecture::Etat::lu: {
        reprise.etat = Reprise::Etat::ajoutee;
        reprise.nb_lus = lecture.nb_lus;
        if (lecture.nb_lus == 0)
            break;
        const auto& siennes = carnet.lignes();
        const bool vide = carnet.nb_entrees() == 1 && siennes[1][cle_date].empty();
        std::vector<Ligne> lignes;
        lignes.reserve(stocke.lignes().size() + siennes.size());
        lignes.push_back(siennes.front());
        lignes.insert(lignes.end(), std::make_move_iterator(stocke.lignes().begin() + 1),
                      std::make_move_iterator(stocke.lignes().end()));
        if (!vide)
            lignes.insert(lignes.end(), siennes.begin() + 1, siennes.end());
        carnet.lignes() = std::move(lignes);
        // The years typed since the start stay over the stored ones.
        carnet.annees().completer(stocke.annees());
        break;
    }
    }
    a_jour_ = true;
    return reprise;
}

} // namespace rappelune
