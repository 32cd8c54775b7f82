#include "carnet_genere.h"

#include "carnet/listes.h"

#include <array>
#include <random>
#include <string>

namespace rappelune {

namespace {

// Windows-1252 texts, so accented names sort after the plain letters.
constexpr std::array<const char*, 24> prenoms = {
    "Marie", "Jean", "Pierre", "Anne", "Michel", "Nathalie", "Philippe", "Isabelle",
    "Alain", "Sylvie", "Fran\xe7ois", "Catherine", "Andr\xe9", "Christine", "Ren\xe9", "Val\xe9rie",
    "\xc9lodie", "Jacques", "Sophie", "Bernard", "Monique", "Laurent", "H\xe9l\xe8ne", "Luc"};
constexpr std::array<const char*, 16> syllabes = {"Du", "Ma", "Ber", "Le", "Gar", "Mo", "Ro", "Fa",
                                                  "ran", "tin", "nard", "roux", "lin", "reau", "bre", "\xe9s"};
constexpr std::array<const char*, 4> domaines = {"@exemple.fr", "@courriel.net", "@poste.fr", "@mel.org"};

class Tirage {
public:
    explicit Tirage(unsigned graine) : alea_(graine) {}
    std::size_t entre(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(alea_); }
    int entre(int a, int b) { return std::uniform_int_distribution<int>(a, b)(alea_); }

private:
    std::mt19937 alea_;
};

Texte nom_de_famille(Tirage& t)
{
    Texte n = syllabes[t.entre(syllabes.size() / 2)];
    const std::size_t nb = 1 + t.entre(std::size_t{2});
    for (std::size_t i = 0; i < nb; ++i)
        n += Texte(syllabes[t.entre(syllabes.size())]);
    return n;
}

Texte telephone(Tirage& t)
{
    Texte tel = "0";
    for (int i = 0; i < 9; ++i)
        tel += static_cast<char>('0' + t.entre(0, 9));
    return tel;
}

void remplir_au_hasard(Carnet& carnet, int ligne, Tirage& t, int numero)
{
    const Texte prenom_ = prenoms[t.entre(prenoms.size())];
    const Texte nom_ = nom_de_famille(t);
    const Texte email_ = t.entre(std::size_t{5}) == 0 ? Texte() : prenom_ + "." + nom_ + std::to_string(numero) + domaines[t.entre(domaines.size())];
    const int mois_num = t.entre(1, 12);
    const Texte tel2_ = t.entre(std::size_t{3}) == 0 ? telephone(t) : Texte();
    carnet.remplir_ligne(ligne, prenom_, nom_, email_, telephone(t), tel2_, std::to_string(t.entre(1, 28)), mois_num,
                         mois[static_cast<std::size_t>(mois_num - 1)], actions[t.entre(actions.size())],
                         delais[t.entre(delais.size())], raisons[t.entre(raisons.size())]);
}

} // namespace

Carnet carnet_genere(int nb_entrees, unsigned graine)
{
    Tirage t(graine);
    Carnet carnet;
    for (int i = 0; i < nb_entrees; ++i)
        remplir_au_hasard(carnet, carnet.ligne_pour_ajout(), t, i);
    return carnet;
}

void ajouter_entree_generee(Carnet& carnet, unsigned graine)
{
    Tirage t(graine);
    remplir_au_hasard(carnet, carnet.ligne_pour_ajout(), t, carnet.RowCount());
}

} // namespace rappelune
