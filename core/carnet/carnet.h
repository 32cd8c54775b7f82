#pragma once

#include "carnet/annees.h"
#include "texte/texte.h"

#include <array>
#include <chrono>
#include <cstddef>
#include <optional>
#include <vector>

namespace rappelune {

// Column indexes of a row.
enum Colonne : int {
    cle_date = 0, // month then day, "0305" for 5 March
    prenom,
    nom,
    email,
    tel1,
    tel2,
    date_texte, // " 5 Mars", "05 Mars", "12 Décembre"
    action,
    quand,
    raison,
};
inline constexpr int nb_colonnes = 10;

using Ligne = std::array<Texte, nb_colonnes>;

// How many bytes of each cell an entry keeps once stored: a longer text is
// cut there at the next save.
inline constexpr std::array<std::size_t, nb_colonnes> capacites_colonnes = {4, 60, 60, 60, 30, 30, 30, 20, 20, 40};

// The book while the program runs: row 0 holds the column titles, rows 1 to n
// the entries. There is always at least one entry row; an empty book holds a
// single blank row, so RowCount() is never below 2.
class Carnet {
public:
    // The largest book the original 16-bit counters can save and check.
    static constexpr int max_entrees = 32767;

    Carnet();

    int RowCount() const { return static_cast<int>(lignes_.size()); }
    int nb_entrees() const { return RowCount() - 1; }
    const Texte& cellule(int ligne, int colonne) const;
    void ecrire(int ligne, int colonne, Texte valeur);
    const Ligne& ligne(int ligne) const;
    void ajouter_ligne();

    // Back to the title row and one blank row, without any year.
    void vider();

    // Whether a new entry needs a new row: the last row has a first or last
    // name (untrimmed). Otherwise the entry goes into the last row, so that
    // the blank row of an empty book is reused.
    bool ajout_en_nouvelle_ligne() const;
    // The row that a new entry goes into, appended when needed.
    int ligne_pour_ajout();
    // A new entry would need a row beyond max_entrees.
    bool plein() const { return ajout_en_nouvelle_ligne() && nb_entrees() >= max_entrees; }

    // Writes one edited entry into a row, which keeps its year. mois_num is
    // 1 to 12, or 0 with an empty nom_mois when no month is chosen.
    void remplir_ligne(int ligne, std::string_view prenom, std::string_view nom, std::string_view email,
                       std::string_view tel1, std::string_view tel2, std::string_view jour, int mois_num,
                       std::string_view nom_mois, std::string_view action, std::string_view quand,
                       std::string_view raison);

    // Sorts the entry rows by one column, with the arrangement of the plain
    // exchange sort (see trier.cpp). Returns the row where entry row `suivie`
    // went, so that an edit in progress keeps writing into its own entry, or 0
    // when `suivie` is not an entry row.
    int trier(int colonne, int suivie = 0);

    // Removes entry row r when there are at least two entry rows.
    void RemoveLine(int r);

    // Deletes entry row r: removes it, or blanks it when it is the only one.
    void supprimer(int r);

    // Raw access for the sort and the entry file.
    std::vector<Ligne>& lignes() { return lignes_; }
    const std::vector<Ligne>& lignes() const { return lignes_; }

    // The year of entry row r (its birth, its wedding), when one is known.
    std::optional<std::chrono::year> annee(int ligne) const;
    // Gives entry row r a year, or none; the entries alike in names, date
    // and reason share it (annees.h).
    void fixer_annee(int ligne, std::optional<std::chrono::year> annee);
    // The years by entry key, for their file.
    Annees& annees() { return annees_; }
    const Annees& annees() const { return annees_; }

private:
    std::vector<Ligne> lignes_;
    Annees annees_;
};

// The cells of one edited entry, as remplir_ligne writes them.
Ligne ligne_saisie(std::string_view prenom, std::string_view nom, std::string_view email, std::string_view tel1,
                   std::string_view tel2, std::string_view jour, int mois_num, std::string_view nom_mois,
                   std::string_view action, std::string_view quand, std::string_view raison);

// True when the row's trimmed first or last name is not empty.
bool a_un_nom(const Carnet& carnet, int ligne);

} // namespace rappelune
