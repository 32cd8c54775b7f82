#include "carnet/carnet.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace rappelune {

// The sort must leave the rows exactly where the plain exchange sort leaves
// them (users' files already carry that arrangement, ties and one-space cells
// included):
//
//   for i in 1..n-1, for j in i+1..n: if key(i) > key(j), exchange rows i, j,
//   and every empty cell of either row becomes " ".
//
// Done literally that is a minute for a full book, and a random book makes
// about n*n/4 exchanges, so simulating the exchanges one by one, however
// cleverly, cannot be fast. What is fast is to look at the same work in
// another order. Pass k only ever reads row j after passes 1..k-1 are done
// with it, so the passes can run "by column": take the rows one at a time,
// and let the rows already taken, each holding the running minimum of its
// pass, meet the new row in turn. Those held keys are always in order, so the
// new row meets them as an insertion into a sorted list:
//
//   - the new row v settles after every held key <= v;
//   - each later group of equal keys gives its first row to the next group
//     up: within every group above v, the first row moves to the group's end;
//   - every row that moves is exchanged, and v is too when any key above it
//     is held.
//
// One twist: an exchanged row's empty key becomes " ". A row with an empty
// key taken after a non-empty one therefore settles as " ", at the front of
// the " " group, after the groups were turned. That keeps the list in order
// unless some key lies strictly between "" and " " (a first byte below 32,
// which no entry made by the editor has); such books take the exchanges one by
// one.
//
// Each group is then a queue that is turned by every smaller row taken and
// grows at its end (or, for the " " group, at its front). Counting smaller
// rows with a Fenwick tree and replaying each group's inserts offline gives
// the arrangement in O(n log n) whatever the number of exchanges.

namespace {

// Ranks and entry indexes are stored in 32 bits: a full book's sort holds
// several tables of them, and each megabyte costs page faults.
using Rang = std::uint32_t;
using Indice = std::uint32_t;

struct Arrangement {
    std::vector<Indice> ordre;  // ordre[k]: the entry (0-based) that ends at place k
    std::vector<char> echangee; // its empty cells become " "
};

// How many of the ranks counted so far lie below a given rank.
class CompteurDeRangs {
public:
    explicit CompteurDeRangs(std::size_t nb_rangs) : arbre_(nb_rangs + 1, 0), par_rang_(nb_rangs, 0) {}

    void compter(Rang r)
    {
        ++par_rang_[r];
        for (std::size_t i = std::size_t{r} + 1; i < arbre_.size(); i += i & (~i + 1))
            ++arbre_[i];
    }
    std::size_t en_dessous(Rang r) const
    {
        std::size_t somme = 0;
        for (std::size_t i = r; i > 0; i -= i & (~i + 1))
            somme += arbre_[i];
        return somme;
    }
    std::size_t de_rang(Rang r) const { return par_rang_[r]; }

private:
    std::vector<Indice> arbre_;
    std::vector<Indice> par_rang_;
};

// Free places of a sequence, for putting back in order the members of a
// sequence built by inserts at given positions.
class PlacesLibres {
public:
    // All places 0 to n-1 free.
    void remplir(std::size_t n)
    {
        arbre_.assign(n + 1, 0);
        for (std::size_t i = 1; i <= n; ++i)
            arbre_[i] = i & (~i + 1);
        haut_ = 1;
        while (haut_ * 2 <= n)
            haut_ *= 2;
    }
    // Takes the k-th (0-based) free place and returns it.
    std::size_t prendre(std::size_t k)
    {
        std::size_t p = 0;
        for (std::size_t pas = haut_; pas > 0; pas /= 2)
            if (p + pas < arbre_.size() && arbre_[p + pas] <= k) {
                p += pas;
                k -= arbre_[p];
            }
        for (std::size_t i = p + 1; i < arbre_.size(); i += i & (~i + 1))
            --arbre_[i];
        return p;
    }

private:
    std::vector<std::size_t> arbre_;
    std::size_t haut_ = 1;
};

// Where each run of keys already in order begins, and the end.
std::vector<std::size_t> series(std::span<const std::string_view> cles)
{
    std::vector<std::size_t> bornes{0};
    for (std::size_t i = 1; i < cles.size(); ++i)
        if (cles[i] < cles[i - 1])
            bornes.push_back(i);
    bornes.push_back(cles.size());
    return bornes;
}

// The first eight bytes of a key, the first one highest, padded with zeros.
// Two keys whose prefixes differ are in the order of their prefixes (a zero
// of padding stands where the shorter key ends); so most comparisons of the
// ranking are one of numbers instead of a call comparing texts.
std::uint64_t prefixe(std::string_view cle)
{
    std::uint64_t p = 0;
    for (std::size_t i = 0; i < 8; ++i)
        p = p << 8 | (i < cle.size() ? static_cast<unsigned char>(cle[i]) : 0u);
    return p;
}

// Ranks of the keys in byte order, equal keys sharing a rank. Books are
// usually sorted already, or nearly (one new entry at the end), so the runs
// already in order are merged rather than sorted again.
std::vector<Rang> rangs(std::span<const std::string_view> cles, std::vector<std::size_t> bornes, std::size_t& nb_rangs)
{
    const std::size_t m = cles.size();
    std::vector<Indice> indices(m);
    std::vector<std::uint64_t> prefixes(m);
    for (std::size_t i = 0; i < m; ++i) {
        indices[i] = static_cast<Indice>(i);
        prefixes[i] = prefixe(cles[i]);
    }
    // Byte order, as cles[a].compare(cles[b]) gives it.
    const auto comparer = [&cles, &prefixes](std::size_t a, std::size_t b) -> int {
        if (prefixes[a] != prefixes[b])
            return prefixes[a] < prefixes[b] ? -1 : 1;
        // Short keys with the same prefix: one begins the other.
        if (cles[a].size() <= 8 && cles[b].size() <= 8)
            return cles[a].size() < cles[b].size() ? -1 : cles[a].size() > cles[b].size() ? 1 : 0;
        return cles[a].compare(cles[b]);
    };
    const auto avant = [&comparer](std::size_t a, std::size_t b) { return comparer(a, b) < 0; };
    std::vector<Indice> tampon(m);
    while (bornes.size() > 2) {
        std::vector<std::size_t> suivantes{0};
        std::size_t k = 0;
        for (; k + 2 < bornes.size(); k += 2) {
            const auto debut = indices.begin();
            std::merge(
                debut + static_cast<std::ptrdiff_t>(bornes[k]), debut + static_cast<std::ptrdiff_t>(bornes[k + 1]),
                debut + static_cast<std::ptrdiff_t>(bornes[k + 1]), debut + static_cast<std::ptrdiff_t>(bornes[k + 2]),
                tampon.begin() + static_cast<std::ptrdiff_t>(bornes[k]), avant);
            suivantes.push_back(bornes[k + 2]);
        }
        if (k + 1 < bornes.size()) {
            std::copy(indices.begin() + static_cast<std::ptrdiff_t>(bornes[k]), indices.end(),
                      tampon.begin() + static_cast<std::ptrdiff_t>(bornes[k]));
            suivantes.push_back(m);
        }
        indices.swap(tampon);
        bornes.swap(suivantes);
    }

    std::vector<Rang> rang(m);
    Rang r = 0;
    for (std::size_t k = 0; k < m; ++k) {
        if (k > 0 && comparer(indices[k - 1], indices[k]) != 0)
            ++r;
        rang[indices[k]] = r;
    }
    nb_rangs = m == 0 ? 0 : std::size_t{r} + 1;
    return rang;
}

// A key that is neither empty nor above " ": its first byte is below 32.
bool sous_l_espace(std::string_view cle) { return !cle.empty() && static_cast<unsigned char>(cle[0]) < 32; }

// The exchanges one by one, on indexes. Only for books the insertion view
// cannot take (see above).
Arrangement par_echanges(std::span<const std::string_view> cles)
{
    const std::size_t n = cles.size();
    Arrangement a{std::vector<Indice>(n), std::vector<char>(n, 0)};
    for (std::size_t k = 0; k < n; ++k)
        a.ordre[k] = static_cast<Indice>(k);
    const auto cle = [&](std::size_t e) -> std::string_view {
        return cles[e].empty() && a.echangee[e] ? std::string_view(" ") : cles[e];
    };
    for (std::size_t i = 0; i + 1 < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j)
            if (cle(a.ordre[i]) > cle(a.ordre[j])) {
                std::swap(a.ordre[i], a.ordre[j]);
                a.echangee[a.ordre[i]] = 1;
                a.echangee[a.ordre[j]] = 1;
            }
    return a;
}

// One row taken, as seen by the group it joins.
struct Arrivee {
    Indice entree;
    bool en_tete; // an empty key turned " ": it goes to the front
    Indice tours; // rows taken so far that turned the group, this one too when en_tete
};

// Work space reused from one group to the next.
struct Brouillon {
    PlacesLibres libres;
    std::vector<std::size_t> place;
    std::vector<long long> pic;
    std::vector<long long> apres;
    std::vector<Indice> cercle;
};

// Replays one group: the queue is turned once by every smaller row taken and
// receives its rows at the end (or front). Appends the group's rows in their
// final order to a.ordre and marks those that reached the front of the queue
// while it turned (each turn exchanges the row in front).
void rejouer_groupe(std::span<const Arrivee> arrivees, std::size_t tours_a_la_fin, Arrangement& a, Brouillon& b)
{
    const std::size_t s = arrivees.size();

    // Not turned while its rows arrived (every group but one after a new
    // entry): the queue is the order of arrival, turned at the end.
    if (arrivees[s - 1].tours == arrivees[0].tours) {
        const std::size_t tours = tours_a_la_fin - arrivees[0].tours;
        for (std::size_t e = 0; e < std::min(tours, s); ++e)
            a.echangee[arrivees[e].entree] = 1;
        const std::size_t devant = tours % s;
        for (std::size_t k = devant; k < s; ++k)
            a.ordre.push_back(arrivees[k].entree);
        for (std::size_t k = 0; k < devant; ++k)
            a.ordre.push_back(arrivees[k].entree);
        return;
    }

    std::vector<std::size_t>& place = b.place;
    std::vector<long long>& pic = b.pic;
    std::vector<long long>& apres = b.apres;
    place.resize(s);
    pic.resize(s + 1);
    apres.resize(s);

    // The queue is kept as a circle with the index h of its front. For the
    // marks, w counts turns minus front inserts: a row at distance d from the
    // front is turned out once w has grown by d + 1 since it arrived.
    std::size_t h = 0;
    long long w = 0;
    for (std::size_t e = 0; e < s; ++e) {
        const std::size_t tours = e == 0 ? 0 : arrivees[e].tours - arrivees[e - 1].tours;
        if (tours > 0)
            h = (h + tours) % e;
        w += static_cast<long long>(tours);
        pic[e] = w;
        place[e] = h;
        if (arrivees[e].en_tete)
            --w;
        else if (e > 0)
            ++h;
        apres[e] = w;
    }
    const std::size_t tours = tours_a_la_fin - arrivees[s - 1].tours;
    h = (h + tours) % s;
    pic[s] = w + static_cast<long long>(tours);

    long long plus_haut = pic[s];
    for (std::size_t e = s; e-- > 0;) {
        if (!arrivees[e].en_tete && plus_haut - apres[e] >= static_cast<long long>(e) + 1)
            a.echangee[arrivees[e].entree] = 1;
        plus_haut = std::max(plus_haut, pic[e]);
    }

    // Later inserts push earlier rows along: place the last one first.
    b.cercle.resize(s);
    b.libres.remplir(s);
    for (std::size_t e = s; e-- > 0;)
        b.cercle[b.libres.prendre(place[e])] = arrivees[e].entree;
    for (std::size_t k = 0; k < s; ++k)
        a.ordre.push_back(b.cercle[(h + k) % s]);
}

// The insertion view (see above); false when a key below " " and an empty key
// that will be exchanged share the book. avec_vide_et_espace: "" and " ", then
// the keys; bornes: the runs of the keys.
bool par_insertions(std::span<const std::string_view> avec_vide_et_espace, const std::vector<std::size_t>& bornes,
                    Arrangement& a)
{
    const std::span<const std::string_view> cles = avec_vide_et_espace.subspan(2);
    const std::size_t n = cles.size();
    bool non_vide_vu = false;
    bool vide_echange = false;
    bool sous_espace = false;
    for (std::string_view c : cles) {
        vide_echange = vide_echange || (c.empty() && non_vide_vu);
        non_vide_vu = non_vide_vu || !c.empty();
        sous_espace = sous_espace || sous_l_espace(c);
    }
    if (vide_echange && sous_espace)
        return false;

    // "" and " " are ranked even when no row holds them: they go first, as a
    // run of their own.
    std::vector<std::size_t> bornes_a_classer{0};
    for (std::size_t b : bornes)
        bornes_a_classer.push_back(b + 2);
    std::size_t nb_rangs = 0;
    const std::vector<Rang> tous = rangs(avec_vide_et_espace, std::move(bornes_a_classer), nb_rangs);
    const Rang rang_vide = tous[0];
    const Rang rang_espace = tous[1];

    a.ordre.clear();
    a.ordre.reserve(n);
    a.echangee.assign(n, 0);

    CompteurDeRangs pris(nb_rangs);
    std::vector<Arrivee> arrivees(n);
    for (std::size_t t = 0; t < n; ++t) {
        const Rang r = tous[t + 2];
        const std::size_t plus_petits = pris.en_dessous(r);
        const bool plus_grand_pris = t > plus_petits + pris.de_rang(r);
        a.echangee[t] = plus_grand_pris;
        if (r == rang_vide && plus_grand_pris)
            arrivees[t] = {static_cast<Indice>(t), true, static_cast<Indice>(pris.en_dessous(rang_espace) + 1)};
        else
            arrivees[t] = {static_cast<Indice>(t), false, static_cast<Indice>(plus_petits)};
        pris.compter(r);
    }
    const auto groupe = [&](std::size_t t) -> std::size_t { return arrivees[t].en_tete ? rang_espace : tous[t + 2]; };

    // The rows of each group in the order they were taken.
    std::vector<std::size_t> debut(nb_rangs + 1, 0);
    for (std::size_t t = 0; t < n; ++t)
        ++debut[groupe(t) + 1];
    for (std::size_t g = 0; g < nb_rangs; ++g)
        debut[g + 1] += debut[g];
    std::vector<Arrivee> par_groupe(n);
    {
        std::vector<std::size_t> suivant(debut.begin(), debut.end() - 1);
        for (std::size_t t = 0; t < n; ++t)
            par_groupe[suivant[groupe(t)]++] = arrivees[t];
    }

    Brouillon brouillon;
    const std::span<const Arrivee> tout(par_groupe);
    for (std::size_t g = 0; g < nb_rangs; ++g)
        if (debut[g] < debut[g + 1])
            rejouer_groupe(tout.subspan(debut[g], debut[g + 1] - debut[g]), pris.en_dessous(static_cast<Rang>(g)), a,
                           brouillon);
    return true;
}

} // namespace

int Carnet::trier(int colonne, int suivie)
{
    if (suivie < 1 || suivie >= RowCount())
        suivie = 0;
    if (colonne < 0 || colonne >= nb_colonnes)
        return suivie;
    const std::size_t c = static_cast<std::size_t>(colonne);
    const std::size_t n = lignes_.size() - 1;
    if (n < 2)
        return suivie;

    // In order already: no pass finds a smaller key, nothing is exchanged.
    // Checked on the rows themselves, so that a book loaded in order (every
    // start but the first after a change of sort column) allocates nothing.
    std::size_t r = 2;
    while (r <= n && !(lignes_[r][c] < lignes_[r - 1][c]))
        ++r;
    if (r > n)
        return suivie;

    // "" and " " lead, for the ranks (see par_insertions).
    std::vector<std::string_view> avec_vide_et_espace(n + 2);
    avec_vide_et_espace[0] = "";
    avec_vide_et_espace[1] = " ";
    for (std::size_t k = 0; k < n; ++k)
        avec_vide_et_espace[k + 2] = lignes_[k + 1][c];
    const std::span<const std::string_view> cles = std::span<const std::string_view>(avec_vide_et_espace).subspan(2);
    const std::vector<std::size_t> bornes = series(cles);

    Arrangement a;
    if (!par_insertions(avec_vide_et_espace, bornes, a))
        a = par_echanges(cles);
    if (suivie > 0) {
        const auto place = std::find(a.ordre.begin(), a.ordre.end(), static_cast<Indice>(suivie - 1));
        suivie = static_cast<int>(place - a.ordre.begin()) + 1;
    }

    // Rows move along the cycles of the arrangement, each once; rows that
    // stay (most of them after one new entry) are not moved.
    const auto remplir = [&](std::size_t k) {
        if (a.echangee[a.ordre[k]])
            for (Texte& cellule : lignes_[k + 1])
                if (cellule.empty())
                    cellule.assign(1, ' ');
    };
    std::vector<char> place_faite(n, 0);
    for (std::size_t debut = 0; debut < n; ++debut) {
        if (place_faite[debut])
            continue;
        if (a.ordre[debut] != debut) {
            Ligne premiere = std::move(lignes_[debut + 1]);
            std::size_t k = debut;
            while (a.ordre[k] != debut) {
                lignes_[k + 1] = std::move(lignes_[a.ordre[k] + 1]);
                remplir(k);
                place_faite[k] = 1;
                k = a.ordre[k];
            }
            lignes_[k + 1] = std::move(premiere);
            remplir(k);
            place_faite[k] = 1;
        } else {
            remplir(debut);
        }
    }
    return suivie;
}

} // namespace rappelune
