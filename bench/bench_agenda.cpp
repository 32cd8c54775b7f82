#include "echanges/agenda.h"
#include "carnet/carnet.h"
#include "carnet_genere.h"
#include "dossier_temporaire.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

namespace rappelune {
namespace {

using namespace std::chrono;

const sys_seconds horodatage = sys_days{2026y / December / 16} + hours{17};

// A full book: 32,767 entries.
const Carnet& carnet_plein()
{
    static const Carnet carnet = carnet_genere(Carnet::max_entrees, 1);
    return carnet;
}

// The calendar's text, about 15 MB.
void BM_agenda(benchmark::State& state)
{
    std::size_t taille = 0;
    for (auto _ : state) {
        const Agenda a = agenda(carnet_plein(), year{2026}, horodatage);
        taille = a.ics.size();
        benchmark::DoNotOptimize(a.ics.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(taille));
}
BENCHMARK(BM_agenda)->Unit(benchmark::kMillisecond);

// What the menu item and --exporter wait for: the text, written by the safe
// save (flushed to disk, then renamed).
void BM_exporter_agenda(benchmark::State& state)
{
    DossierTemporaire d;
    int nb = 0;
    for (auto _ : state)
        nb = exporter_agenda(carnet_plein(), d / "rappelune.ics", year{2026}, horodatage);
    state.counters["dates"] = nb;
}
BENCHMARK(BM_exporter_agenda)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace rappelune
