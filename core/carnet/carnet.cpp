#include "carnet/carnet.h"

#include "carnet/cle_annee.h"
#include "carnet/listes.h"

#include <cassert>
#include <stdexcept>

namespace rappelune {

namespace {
std::size_t indice(int i) { return static_cast<std::size_t>(i); }
} // namespace

Carnet::Carnet() { vider(); }

void Carnet::vider()
{
    annees_.vider();
    lignes_.assign(2, Ligne{});
    for (int c = 0; c < nb_colonnes; ++c)
        lignes_[0][indice(c)] = titres[indice(c)];
}

const Texte& Carnet::cellule(int ligne, int colonne) const { return lignes_.at(indice(ligne)).at(indice(colonne)); }

void Carnet::ecrire(int ligne, int colonne, Texte valeur)
{
    lignes_.at(indice(ligne)).at(indice(colonne)) = std::move(valeur);
}

const Ligne& Carnet::ligne(int ligne) const { return lignes_.at(indice(ligne)); }

void Carnet::ajouter_ligne() { lignes_.emplace_back(); }

std::optional<std::chrono::year> Carnet::annee(int ligne) const
{
    // A book without years, most of them, costs no key.
    if (annees_.vide())
        return std::nullopt;
    return annees_.annee(cle_annee(lignes_.at(indice(ligne))));
}

void Carnet::fixer_annee(int ligne, std::optional<std::chrono::year> annee)
{
    annees_.fixer(cle_annee(lignes_.at(indice(ligne))), annee);
}

bool Carnet::ajout_en_nouvelle_ligne() const
{
    const Ligne& derniere = lignes_.back();
    return !derniere[prenom].empty() || !derniere[nom].empty();
}

int Carnet::ligne_pour_ajout()
{
    if (ajout_en_nouvelle_ligne())
        ajouter_ligne();
    return RowCount() - 1;
}

void Carnet::remplir_ligne(int ligne, std::string_view prenom_, std::string_view nom_, std::string_view email_,
                           std::string_view tel1_, std::string_view tel2_, std::string_view jour, int mois_num,
                           std::string_view nom_mois, std::string_view action_, std::string_view quand_,
                           std::string_view raison_)
{
    // The entry keeps its year under its new names, date or reason. Its old
    // key is left to the entries alike, if any; the file drops it otherwise.
    const std::optional<std::chrono::year> a = annee(ligne);
    Ligne& cible = lignes_.at(indice(ligne));
    cible = ligne_saisie(prenom_, nom_, email_, tel1_, tel2_, jour, mois_num, nom_mois, action_, quand_, raison_);
    if (a)
        annees_.fixer(cle_annee(cible), a);
}

void Carnet::RemoveLine(int r)
{
    if (nb_entrees() < 2 || r < 1 || r >= RowCount())
        return;
    lignes_.erase(lignes_.begin() + r);
}

void Carnet::supprimer(int r)
{
    if (r < 1 || r >= RowCount())
        return;
    if (nb_entrees() == 1)
        lignes_[1] = Ligne{};
    else
        RemoveLine(r);
}

Ligne ligne_saisie(std::string_view prenom_, std::string_view nom_, std::string_view email_, std::string_view tel1_,
                   std::string_view tel2_, std::string_view jour, int mois_num, std::string_view nom_mois,
                   std::string_view action_, std::string_view quand_, std::string_view raison_)
{
    const Texte d = trim(jour);
    const Texte jour_cle = d.size() == 1 ? "0" + d : d;
    const Texte jour_affiche = d.size() == 1 ? " " + d : d;
    Texte mm = std::to_string(mois_num);
    if (mm.size() == 1)
        mm = "0" + mm;

    Ligne l;
    l[cle_date] = mm + jour_cle;
    l[prenom] = trim(prenom_);
    l[nom] = trim(nom_);
    l[email] = trim(email_);
    l[tel1] = trim(tel1_);
    l[tel2] = trim(tel2_);
    l[date_texte] = jour_affiche + " " + Texte(nom_mois);
    l[action] = Texte(action_);
    l[quand] = Texte(quand_);
    l[raison] = Texte(raison_);
    return l;
}

bool a_un_nom(const Carnet& carnet, int ligne)
{
    return !trim(carnet.cellule(ligne, prenom)).empty() || !trim(carnet.cellule(ligne, nom)).empty();
}

} // namespace rappelune
