#include "stockage/fusion.h"

#include "carnet/cle_annee.h"
#include "stockage/enregistrement.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace rappelune {

namespace {

// A cell as the entry file keeps it: cut to its field's capacity. A sort
// turns the empty cells of the rows it moves into one space, so that the same
// entry sorted on two machines may differ there: one space counts as empty.
std::string_view cellule_gardee(const Ligne& ligne, std::size_t colonne)
{
    const Texte& t = ligne[colonne];
    if (t == " ")
        return {};
    return std::string_view(t).substr(0, capacites_colonnes[colonne]);
}

std::size_t empreinte(const Ligne& ligne)
{
    std::size_t h = 0;
    for (std::size_t c = 0; c < nb_colonnes; ++c)
        h = (h ^ std::hash<std::string_view>{}(cellule_gardee(ligne, c))) * 1099511628211ULL;
    return h;
}

bool memes_cellules(const Ligne& a, const Ligne& b)
{
    for (std::size_t c = 0; c < nb_colonnes; ++c)
        if (cellule_gardee(a, c) != cellule_gardee(b, c))
            return false;
    return true;
}

// An entry: a row with a key, taken as the record it saves to, so that two
// rows that save alike are one entry. Compared cell by cell without making
// the record: a full book's records are 12 MB.
struct Fiche {
    const Ligne* ligne;
    std::size_t empreinte;

    bool operator==(const Fiche& autre) const
    {
        return empreinte == autre.empreinte && memes_cellules(*ligne, *autre.ligne);
    }
};

struct HacheFiche {
    std::size_t operator()(const Fiche& f) const { return f.empreinte; }
};

// A book's entries, in its order.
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
            fiches_.push_back({&ligne, empreinte(ligne)});
        }
    }

    std::size_t taille() const { return fiches_.size(); }
    const Fiche& fiche(std::size_t i) const { return fiches_[i]; }

private:
    std::vector<Fiche> fiches_;
};

// How many times each side holds one entry.
struct Comptes {
    int base = 0;
    int local = 0;
    int distant = 0;
    // How many the merged book holds so far.
    int gardees = 0;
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
    if (base.vide() && local.vide() && distant.vide())
        return annees;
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
    std::unordered_map<Fiche, Comptes, HacheFiche> comptes;
    comptes.reserve(el.taille() + ed.taille());
    // Each entry's counts, found once: a full book's records are 12 MB to
    // hash.
    std::vector<Comptes*> de_local(el.taille()), de_distant(ed.taille());
    for (std::size_t i = 0; i < el.taille(); ++i)
        ++(de_local[i] = &comptes[el.fiche(i)])->local;
    for (std::size_t i = 0; i < ed.taille(); ++i)
        ++(de_distant[i] = &comptes[ed.fiche(i)])->distant;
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
    std::unordered_map<Texte, std::vector<const Comptes*>> changees_ici;
    std::vector<Ligne> lignes;
    lignes.reserve(local.lignes().size() + ed.taille());
    lignes.push_back(local.lignes().front());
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
        Comptes& c = *de_local[i++];
        if (c.local > c.base)
            changees_ici[cle_annee(ligne)].push_back(&c);
        if (c.gardees >= c.voulu()) {
            ++bilan.parties;
            continue;
        }
        ++c.gardees;
        if (ancienne == suivie)
            bilan.suivie = static_cast<int>(lignes.size());
        lignes.push_back(std::move(ligne));
    }
    for (std::size_t j = 0; j < ed.taille(); ++j) {
        Comptes& c = *de_distant[j];
        if (c.gardees >= c.voulu())
            continue;
        ++c.gardees;
        ++bilan.venues;
        Ligne ligne = Enregistrement::depuis_ligne(*ed.fiche(j).ligne).vers_ligne();
        if (const auto ici = changees_ici.find(cle_annee(ligne));
            ici != changees_ici.end() && std::find(ici->second.begin(), ici->second.end(), &c) == ici->second.end())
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
    const auto avec_cle = [](const Carnet& c) {
        std::vector<const Ligne*> l;
        l.reserve(c.lignes().size());
        for (std::size_t r = 1; r < c.lignes().size(); ++r)
            if (!c.lignes()[r][cle_date].empty())
                l.push_back(&c.lignes()[r]);
        return l;
    };
    const std::vector<const Ligne*> la = avec_cle(a), lb = avec_cle(b);
    if (la.size() != lb.size())
        return false;
    // Most often in the same order: only the rest needs more.
    std::size_t debut = 0;
    while (debut < la.size() && memes_cellules(*la[debut], *lb[debut]))
        ++debut;
    // The rest of both put in one order, by fingerprint then cells, and
    // compared in step.
    const auto en_ordre = [debut](const std::vector<const Ligne*>& l) {
        std::vector<Fiche> f;
        f.reserve(l.size() - debut);
        for (std::size_t i = debut; i < l.size(); ++i)
            f.push_back({l[i], empreinte(*l[i])});
        std::sort(f.begin(), f.end(), [](const Fiche& x, const Fiche& y) {
            if (x.empreinte != y.empreinte)
                return x.empreinte < y.empreinte;
            for (std::size_t c = 0; c < nb_colonnes; ++c)
                if (const int o = cellule_gardee(*x.ligne, c).compare(cellule_gardee(*y.ligne, c)); o != 0)
                    return o < 0;
            return false;
        });
        return f;
    };
    const std::vector<Fiche> fa = en_ordre(la), fb = en_ordre(lb);
    if (!std::equal(fa.begin(), fa.end(), fb.begin()))
        return false;
    if (a.annees().vide() && b.annees().vide())
        return true;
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
