// The feast days: building the calendar (each window and each --fete does
// it once), one look-up, and the feast-day entries a full book lacks.

#include "carnet/carnet.h"
#include "carnet_genere.h"
#include "almanach/fetes.h"
#include "almanach/fetes_carnet.h"

#include <benchmark/benchmark.h>

namespace rappelune {
namespace {

void BM_construire_calendrier(benchmark::State& state)
{
    for (auto _ : state) {
        CalendrierFetes c;
        benchmark::DoNotOptimize(c.nb_prenoms());
    }
}
BENCHMARK(BM_construire_calendrier)->Unit(benchmark::kMicrosecond);

void BM_fetes_d_un_prenom(benchmark::State& state)
{
    const CalendrierFetes c;
    for (auto _ : state)
        benchmark::DoNotOptimize(c.fetes("Jean-Fran\xe7ois"));
}
BENCHMARK(BM_fetes_d_un_prenom);

void BM_fetes_a_ajouter(benchmark::State& state)
{
    const CalendrierFetes c;
    const Carnet carnet = carnet_genere(Carnet::max_entrees, 1);
    std::size_t n = 0;
    for (auto _ : state) {
        const auto a_ajouter = fetes_a_ajouter(carnet, c);
        n = a_ajouter.size();
        benchmark::DoNotOptimize(n);
    }
    state.counters["propositions"] = static_cast<double>(n);
}
BENCHMARK(BM_fetes_a_ajouter)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace rappelune
