#include "carnet/carnet.h"
#include "carnet_genere.h"
#include "rappels/prochaines.h"
#include "rappels/texte_prochaine.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace rappelune {
namespace {

using namespace std::chrono;

// The upcoming dates over a full book, sorted by date as it is at start: the
// work of every refresh of the window (each change of the book, each new
// day) and of the icon's tooltip, and of one command line run once the
// book is read.
const Carnet& carnet_plein()
{
    static const Carnet c = [] {
        Carnet t = carnet_genere(Carnet::max_entrees, 1);
        t.trier(cle_date);
        return t;
    }();
    return c;
}

void BM_prochaines(benchmark::State& state)
{
    const Carnet& c = carnet_plein();
    const int nb_jours = static_cast<int>(state.range(0));
    std::size_t n = 0;
    for (auto _ : state) {
        const std::vector<Prochaine> liste = prochaines(c, 2025y / March / 3, nb_jours);
        n = liste.size();
        benchmark::DoNotOptimize(liste.data());
    }
    state.counters["occasions"] = static_cast<double>(n);
}

void BM_bulle_icone(benchmark::State& state)
{
    const Carnet& c = carnet_plein();
    for (auto _ : state) {
        Texte bulle = bulle_icone(c, 2025y / March / 3);
        benchmark::DoNotOptimize(bulle.data());
    }
}

// The machine is shared: the quickest of the repetitions is the work's own cost.
double plus_rapide(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

BENCHMARK(BM_prochaines)
    ->ArgName("jours")
    ->Arg(7)
    ->Arg(30)
    ->Arg(366)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", plus_rapide);
BENCHMARK(BM_bulle_icone)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", plus_rapide);

} // namespace
} // namespace rappelune
