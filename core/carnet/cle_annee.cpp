#include "carnet/cle_annee.h"

namespace rappelune {

namespace {

void ajouter_champ(Texte& cle, std::string_view texte, int colonne)
{
    const std::size_t capacite = capacites_colonnes[static_cast<std::size_t>(colonne)];
    static constexpr char hexa[] = "0123456789ABCDEF";
    for (const char c : trim(texte.substr(0, capacite))) {
        const auto o = static_cast<unsigned char>(c);
        if (o < 32 || c == '\\') {
            cle += '\\';
            cle += hexa[o >> 4];
            cle += hexa[o & 15];
        } else {
            cle += c;
        }
    }
}

} // namespace

Texte cle_annee(std::string_view cle, std::string_view prenom_, std::string_view nom_, std::string_view raison_)
{
    Texte texte;
    texte.reserve(cle.size() + prenom_.size() + nom_.size() + raison_.size() + 3);
    ajouter_champ(texte, cle, cle_date);
    texte += '\t';
    ajouter_champ(texte, prenom_, prenom);
    texte += '\t';
    ajouter_champ(texte, nom_, nom);
    texte += '\t';
    ajouter_champ(texte, raison_, raison);
    return texte;
}

Texte cle_annee(const Ligne& e) { return cle_annee(e[cle_date], e[prenom], e[nom], e[raison]); }

} // namespace rappelune
