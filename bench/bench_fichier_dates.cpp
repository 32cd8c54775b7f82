#include "carnet/carnet.h"
#include "carnet_genere.h"
#include "dossier_temporaire.h"
#include "stockage/fichier_dates.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>

namespace rappelune {
namespace {

namespace fs = std::filesystem;

// A full book, about 12 MB on disk.
Carnet carnet_plein() { return carnet_genere(Carnet::max_entrees, 1); }

void BM_sauver(benchmark::State& state)
{
    DossierTemporaire d;
    const Carnet carnet = carnet_plein();
    for (auto _ : state)
        sauver(carnet, d.chemin());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(fs::file_size(d.chemin() / nom_fichier_dates)));
}
BENCHMARK(BM_sauver)->Unit(benchmark::kMillisecond);

void BM_lire(benchmark::State& state)
{
    DossierTemporaire d;
    sauver(carnet_plein(), d.chemin());
    for (auto _ : state) {
        Carnet c;
        benchmark::DoNotOptimize(lire(c, d.chemin()).nb_lus);
        state.PauseTiming();
        c = Carnet();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(fs::file_size(d.chemin() / nom_fichier_dates)));
}
BENCHMARK(BM_lire)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace rappelune
