#include "carnet/carnet.h"
#include "carnet_genere.h"
#include "dossier_temporaire.h"
#include "stockage/carnet_enregistre.h"
#include "stockage/fichier_dates.h"
#include "stockage/fusion.h"
#include "stockage/releve_carnet.h"

#include <benchmark/benchmark.h>

namespace rappelune {
namespace {

// A full book, about 12 MB on disk.
Carnet carnet_plein() { return carnet_genere(Carnet::max_entrees, 1); }

// The plain read at start, to set the others against.
void BM_lire_au_demarrage(benchmark::State& state)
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
}
BENCHMARK(BM_lire_au_demarrage)->Unit(benchmark::kMillisecond);

// The book read again for a merge: whole into memory, then its records.
void BM_relever(benchmark::State& state)
{
    DossierTemporaire d;
    sauver(carnet_plein(), d.chemin());
    for (auto _ : state) {
        Releve r = relever(d.chemin());
        benchmark::DoNotOptimize(r.carnet.nb_entrees());
        state.PauseTiming();
        r = Releve();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_relever)->Unit(benchmark::kMillisecond);

// A reload that finds the book changed in time only, then sorted another
// way: read again and compared with the base, nothing merged.
void relire_sans_changement(benchmark::State& state, int ordre_disque)
{
    DossierTemporaire d;
    Carnet c = carnet_plein();
    c.trier(cle_date);
    CarnetEnregistre livre(d.chemin());
    livre.charge(Lecture{.etat = Lecture::Etat::lu, .nb_lus = c.nb_entrees(), .mis_de_cote = {}}, c);
    Carnet disque = c;
    disque.trier(ordre_disque);
    sauver(disque, d.chemin());
    for (auto _ : state) {
        state.PauseTiming();
        // A new time, so that the marks do not spare the read.
        std::filesystem::last_write_time(d / "dates.txt", std::filesystem::file_time_type::clock::now());
        state.ResumeTiming();
        benchmark::DoNotOptimize(livre.relire(c).etat);
    }
}
void BM_relire_meme_ordre(benchmark::State& state) { relire_sans_changement(state, cle_date); }
void BM_relire_autre_ordre(benchmark::State& state) { relire_sans_changement(state, prenom); }
BENCHMARK(BM_relire_meme_ordre)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_relire_autre_ordre)->Unit(benchmark::kMillisecond);

// The minute's check on a book that did not change.
void BM_relire_inchange(benchmark::State& state)
{
    DossierTemporaire d;
    Carnet c = carnet_plein();
    sauver(c, d.chemin());
    CarnetEnregistre livre(d.chemin());
    livre.charge(lire(c, d.chemin()), c);
    livre.relire(c);
    for (auto _ : state)
        benchmark::DoNotOptimize(livre.relire(c).etat);
}
BENCHMARK(BM_relire_inchange)->Unit(benchmark::kMicrosecond);

// Two full books that went apart from a full base: each side added 100
// entries and removed 100 others.
void BM_fusionner(benchmark::State& state)
{
    const Carnet base = carnet_plein();
    Carnet local = base, distant = base;
    for (int i = 0; i < 100; ++i) {
        local.RemoveLine(1 + i * 300);
        distant.RemoveLine(2 + i * 300);
        ajouter_entree_generee(local, 1000u + static_cast<unsigned>(i));
        ajouter_entree_generee(distant, 2000u + static_cast<unsigned>(i));
    }
    for (auto _ : state) {
        state.PauseTiming();
        Carnet resultat = local;
        state.ResumeTiming();
        benchmark::DoNotOptimize(fusionner(base, resultat, distant).venues);
        state.PauseTiming();
        resultat = Carnet();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_fusionner)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace rappelune
