#include "carnet/carnet.h"
#include "carnet_genere.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace rappelune {
namespace {

constexpr int plein = Carnet::max_entrees;

// The states a full book is sorted from: at startup it is already in order,
// after the editor's OK it has one new entry at the end, after a change of
// sort column it is in another column's order (random here). Backwards is
// the most exchanges the plain sort can make (n*n/2).
enum Etat : int { en_ordre, une_nouvelle_a_la_fin, au_hasard, a_l_envers };

Carnet carnet_pour(Etat etat, int colonne)
{
    Carnet c = carnet_genere(plein - (etat == une_nouvelle_a_la_fin ? 1 : 0), 1);
    if (etat != au_hasard)
        c.trier(colonne);
    if (etat == une_nouvelle_a_la_fin)
        ajouter_entree_generee(c, 2);
    if (etat == a_l_envers)
        std::reverse(c.lignes().begin() + 1, c.lignes().end());
    return c;
}

void BM_trier(benchmark::State& state)
{
    const int colonne = static_cast<int>(state.range(0));
    const Carnet modele = carnet_pour(static_cast<Etat>(state.range(1)), colonne);
    for (auto _ : state) {
        state.PauseTiming();
        Carnet c = modele;
        state.ResumeTiming();
        c.trier(colonne);
        benchmark::DoNotOptimize(c.lignes().data());
        state.PauseTiming();
        c = Carnet(); // freeing the copy is not the sort's work
        state.ResumeTiming();
    }
}

BENCHMARK(BM_trier)
    ->ArgNames({"colonne", "etat"})
    ->ArgsProduct({{cle_date, prenom, nom, email}, {en_ordre, une_nouvelle_a_la_fin, au_hasard, a_l_envers}})
    ->Unit(benchmark::kMillisecond)
    // The machine is shared: the quickest of the repetitions is the sort's own cost.
    ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });

} // namespace
} // namespace rappelune
