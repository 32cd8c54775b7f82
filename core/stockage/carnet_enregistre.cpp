#include "stockage/carnet_enregistre.h"

#include "stockage/fichier_dates.h"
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
    base_ = carnet;
}

Rapprochement CarnetEnregistre::avant_sauver(Carnet& carnet, int suivie)
{
    (void)carnet;
    Rapprochement r;
    r.bilan.suivie = suivie;
    return r;
}

void CarnetEnregistre::sauve(const Carnet& carnet) { base_ = carnet; }

Rapprochement CarnetEnregistre::relire(Carnet& carnet, int suivie)
{
    (void)carnet;
    Rapprochement r;
    r.bilan.suivie = suivie;
    return r;
}

std::vector<CopieTraitee> CarnetEnregistre::traiter_copies(Carnet& carnet, int* suivie)
{
    return traiter_copies_conflit(repertoire_, base_, carnet, suivie);
}

void CarnetEnregistre::nouvelle_base(const Carnet& disque, const Marque& marque)
{
    base_ = disque;
    marque_ = marque;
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
