#include "stockage/fusion.h"

#include "carnet/cle_annee.h"
#include "stockage/enregistrement.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace rappelune {

namespace {

// A book's entries as their records: an entry is what the entry file would
// hold, so two rows that save alike are one entry. A sort turns the empty
// cells of the rows it moves into one space, so that the same entry sorted
// on two machines may differ there: one space counts as an empty cell.
class Entrees {
public:
    explicit Entrees(const Carnet& carnet)
    {
        const auto& lignes = carnet.lignes();
        fiches_.reserve(lignes.size());
        for (std::size_t r = 1; r < lignes.size(); ++r) {
            const Ligne& ligne = lignes[r];
            if (ligne[cle_date].empty())
                continue;
            if (std::none_of(ligne.begin(), ligne.end(), [](const Texte& t) { return t == " "; })) {
                fiches_.push_back(Enregistrement::depuis_ligne(ligne));
                continue;
            }
            Ligne sans_espaces = ligne;
            for (Texte& t : sans_espaces)
                if (t == " ")
                    t.clear();
            fiches_.push_back(Enregistrement::depuis_ligne(sans_espaces));
        }
    }

    std::size_t taille() const { return fiches_.size(); }
    std::string_view fiche(std::size_t i) const
    {
        return {reinterpret_cast<const char*>(fiches_[i].octets.data()), Enregistrement::taille};
    }

private:
    std::vector<Enregistrement> fiches_;
};

// How many times each side holds one entry.
struct Comptes {
    int base = 0;
    int local = 0;
    int distant = 0;
    // How many the merged book holds.
    int voulu() const
    {
        if (local == base)
            return distant;
        if (distant == base)
            return local;
        return std::max(local, distant);
    }
};

// The years of the merged book: for each key of its entries, the year by
// the same rule, `local` winning when both sides changed it.
Annees annees_fusionnees(const std::vector<Ligne>& resultat, const Annees& base, const Annees& local,
                         const Annees& distant, bool retraits)
{
    Annees annees;
    std::unordered_set<Texte> vues;
    for (std::size_t r = 1; r < resultat.size(); ++r) {
        const Ligne& e = resultat[r];
        if (e[cle_date].empty())
            continue;
        Texte cle = cle_annee(e);
        if (!vues.insert(cle).second)
            continue;
        const auto b = base.annee(cle);
        const auto l = local.annee(cle);
        const auto d = distant.annee(cle);
        auto annee = l;
        if (l == b && (d || retraits))
            annee = d;
        annees.fixer(cle, annee);
    }
    return annees;
}

BilanFusion fusionner(const Carnet& base, Carnet& local, const Carnet& distant, int suivie, bool retraits)
{
    const Entrees eb(base), el(local), ed(distant);
    std::unordered_map<std::string_view, Comptes> comptes;
    comptes.reserve(el.taille() + ed.taille());
    for (std::size_t i = 0; i < el.taille(); ++i)
        ++comptes[el.fiche(i)].local;
    for (std::size_t i = 0; i < ed.taille(); ++i)
        ++comptes[ed.fiche(i)].distant;
    for (std::size_t i = 0; i < eb.taille(); ++i) {
        // A base entry that neither side holds any more changes nothing.
        const auto c = comptes.find(eb.fiche(i));
        if (c != comptes.end())
            ++c->second.base;
    }
    if (!retraits)
        for (auto& [fiche, c] : comptes)
            c.base = std::min(c.base, c.distant);

    BilanFusion bilan;
    // The people this side added or changed, to tell an entry that came in
    // beside its other version.
    std::unordered_map<Texte, std::vector<std::string_view>> changees_ici;
    std::vector<Ligne> lignes;
    lignes.reserve(local.lignes().size() + ed.taille());
    lignes.push_back(local.lignes().front());
    std::unordered_map<std::string_view, int> gardees;
    std::size_t i = 0;
    for (int ancienne = 1; ancienne < local.RowCount(); ++ancienne) {
        Ligne& ligne = local.lignes()[static_cast<std::size_t>(ancienne)];
        if (ligne[cle_date].empty()) {
            // Not an entry: the blank row of an empty book gives way below;
            // a row being filled in stays.
            if (ancienne == suivie)
                bilan.suivie = static_cast<int>(lignes.size());
            lignes.push_back(std::move(ligne));
            continue;
        }
        const std::string_view fiche = el.fiche(i++);
        const Comptes& c = comptes[fiche];
        if (c.local > c.base)
            changees_ici[cle_annee(ligne)].push_back(fiche);
        int& n = gardees[fiche];
        if (n >= c.voulu()) {
            ++bilan.parties;
            continue;
        }
        ++n;
        if (ancienne == suivie)
            bilan.suivie = static_cast<int>(lignes.size());
        lignes.push_back(std::move(ligne));
    }
    for (std::size_t j = 0; j < ed.taille(); ++j) {
        const std::string_view fiche = ed.fiche(j);
        const Comptes& c = comptes[fiche];
        int& n = gardees[fiche];
        if (n >= c.voulu())
            continue;
        ++n;
        ++bilan.venues;
        Enregistrement e;
        std::copy(fiche.begin(), fiche.end(), e.octets.begin());
        Ligne ligne = e.vers_ligne();
        if (const auto ici = changees_ici.find(cle_annee(ligne));
            ici != changees_ici.end() && std::find(ici->second.begin(), ici->second.end(), fiche) == ici->second.end())
            ++bilan.doublees;
        lignes.push_back(std::move(ligne));
    }

    // A row with nothing in it is no entry: it stays only as the blank row
    // of an empty book.
    const auto blanche = [](const Ligne& l) {
        return std::all_of(l.begin(), l.end(), [](const Texte& t) { return t.empty(); });
    };
    std::vector<Ligne> sans_blanches;
    sans_blanches.reserve(lignes.size());
    for (std::size_t k = 0; k < lignes.size(); ++k) {
        if (k > 0 && blanche(lignes[k])) {
            if (bilan.suivie == static_cast<int>(k))
                bilan.suivie = 0;
            continue;
        }
        if (bilan.suivie == static_cast<int>(k))
            bilan.suivie = static_cast<int>(sans_blanches.size());
        sans_blanches.push_back(std::move(lignes[k]));
    }
    if (sans_blanches.size() < 2)
        sans_blanches.emplace_back();

    Annees annees = annees_fusionnees(sans_blanches, base.annees(), local.annees(), distant.annees(), retraits);
    local.lignes() = std::move(sans_blanches);
    local.annees() = std::move(annees);
    return bilan;
}

} // namespace

BilanFusion fusionner(const Carnet& base, Carnet& local, const Carnet& distant, int suivie)
{
    return fusionner(base, local, distant, suivie, true);
}

BilanFusion fusionner_sans_retrait(const Carnet& base, Carnet& local, const Carnet& distant, int suivie)
{
    return fusionner(base, local, distant, suivie, false);
}

bool memes_entrees(const Carnet& a, const Carnet& b)
{
    const Entrees ea(a), eb(b);
    if (ea.taille() != eb.taille())
        return false;
    std::unordered_map<std::string_view, int> comptes;
    comptes.reserve(ea.taille());
    for (std::size_t i = 0; i < ea.taille(); ++i)
        ++comptes[ea.fiche(i)];
    for (std::size_t i = 0; i < eb.taille(); ++i) {
        const auto c = comptes.find(eb.fiche(i));
        if (c == comptes.end() || c->second == 0)
            return false;
        --c->second;
    }
    for (int r = 1; r < a.RowCount(); ++r) {
        const Ligne& e = a.ligne(r);
        if (e[cle_date].empty())
            continue;
        const Texte cle = cle_annee(e);
        if (a.annees().annee(cle) != b.annees().annee(cle))
            return false;
    }
    return true;
}

} // namespace rappelune
