// The main window over a full book, on the offscreen platform: process start
// to first paint, "Ok" on a new entry, scrolling and selecting, memory.
// Run without arguments it benchmarks; with "--premier-dessin FOLDER" it is
// the program started on FOLDER, reporting its first paint and its memory.

#include "boites.h"
#include "carnet_genere.h"
#include "fenetre_principale.h"
#include "stockage/fichier_dates.h"
#include "stockage/reglages.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>
#include <cstring>
#include <fstream>
#include <string>

namespace rappelune {
namespace {

namespace fs = std::filesystem;

// A line of /proc/self/status in kB ("VmRSS", "VmHWM"); 0 elsewhere.
long memoire_ko(const char* cle)
{
    std::ifstream status("/proc/self/status");
    std::string ligne;
    while (std::getline(status, ligne))
        if (ligne.rfind(cle, 0) == 0 && ligne.size() > std::strlen(cle) && ligne[std::strlen(cle)] == ':')
            return std::stol(ligne.substr(std::strlen(cle) + 1));
    return 0;
}

// The processor time the process has used so far, user and system: unlike
// the elapsed time, it hardly depends on what else the machine runs.
double temps_processeur_ms() { return 1000.0 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

// A data folder holding a book of n entries, saved sorted by date as the
// program leaves it, and the sort order the next start applies.
struct Dossier {
    QTemporaryDir dir;
    fs::path chemin() const { return dir.path().toStdString(); }

    Dossier(int n, int ordre)
    {
        Carnet c = carnet_genere(n, 7);
        c.trier(cle_date);
        sauver(c, chemin());
        if (ordre != 0)
            ecrire_ordre_tri(chemin(), ordre);
    }
};

class PremierDessin : public QObject {
public:
    explicit PremierDessin(QElapsedTimer depuis_main) : depuis_main_(depuis_main) {}

protected:
    bool eventFilter(QObject* objet, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && !vu_) {
            vu_ = true;
            std::printf("premier_dessin_ms %.3f cpu_ms %.3f rss_ko %ld pic_ko %ld\n",
                        static_cast<double>(depuis_main_.nsecsElapsed()) / 1e6, temps_processeur_ms(), memoire_ko("VmRSS"),
                        memoire_ko("VmHWM"));
            std::fflush(stdout);
            QMetaObject::invokeMethod(qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
        }
        return QObject::eventFilter(objet, e);
    }

private:
    QElapsedTimer depuis_main_;
    bool vu_ = false;
};

int programme(const char* dossier, QElapsedTimer depuis_main)
{
    BoitesEnregistrees boites;
    FenetrePrincipale fenetre(fs::path(dossier), heure_locale, boites);
    PremierDessin temoin(depuis_main);
    fenetre.installEventFilter(&temoin);
    fenetre.show();
    return QApplication::exec();
}

// From starting the process to its report of the first paint: Args(entries,
// stored sort order).
void BM_demarrage(benchmark::State& state)
{
    const Dossier d(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    double dans_le_processus = 0, processeur = 0, rss = 0, pic = 0;
    for (auto _ : state) {
        QProcess p;
        QElapsedTimer t;
        t.start();
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--premier-dessin"), d.dir.path()});
        QByteArray sortie;
        while (!sortie.contains('\n') && p.waitForReadyRead(30000))
            sortie += p.readAllStandardOutput();
        state.SetIterationTime(static_cast<double>(t.nsecsElapsed()) / 1e9);
        p.waitForFinished(30000);
        double ms = 0, cpu_ms = 0;
        long rss_ko = 0, pic_ko = 0;
        if (std::sscanf(sortie.constData(), "premier_dessin_ms %lf cpu_ms %lf rss_ko %ld pic_ko %ld", &ms, &cpu_ms, &rss_ko,
                        &pic_ko)
            != 4) {
            state.SkipWithError("the program reported no first paint");
            break;
        }
        dans_le_processus = ms;
        processeur = cpu_ms;
        rss = static_cast<double>(rss_ko) / 1024;
        pic = static_cast<double>(pic_ko) / 1024;
    }
    state.counters["main_a_dessin_ms"] = dans_le_processus;
    state.counters["processeur_ms"] = processeur;
    state.counters["rss_Mo"] = rss;
    state.counters["pic_Mo"] = pic;
}
BENCHMARK(BM_demarrage)
    ->Args({0, 0})
    ->Args({Carnet::max_entrees, 0})
    ->Args({Carnet::max_entrees, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

// "Ok" on a new entry, which sorts and saves the whole book, and the grid's
// repaint. The entry is deleted again outside the timing, so that the book
// ends each round as full as it started (n entries before "Ok").
void BM_ok_nouvelle_entree(benchmark::State& state)
{
    const Dossier d(static_cast<int>(state.range(0)), 0);
    BoitesEnregistrees boites;
    FenetrePrincipale f(d.chemin(), heure_locale, boites);
    f.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        state.PauseTiming();
        f.editeur->nouvelle_fiche();
        f.editeur->prenom->setText(QStringLiteral("Zo\u00e9"));
        f.editeur->nom->setText(QStringLiteral("Nouvelle"));
        f.editeur->jour->setText(QStringLiteral("14"));
        f.editeur->mois->setCurrentIndex(6);
        state.ResumeTiming();

        f.editeur->enregistrer();
        f.grille->viewport()->repaint();

        state.PauseTiming();
        int r = 1;
        while (r < f.carnet().RowCount() && f.carnet().cellule(r, nom) != "Nouvelle")
            ++r;
        f.selectionner(r);
        f.supprimer_fiche();
        state.ResumeTiming();
    }
    if (!boites.montrees.empty())
        state.SkipWithError("a message box came up");
}
BENCHMARK(BM_ok_nouvelle_entree)->Arg(1)->Arg(Carnet::max_entrees - 1)->Unit(benchmark::kMillisecond);

// One page down the grid and its repaint; at the end, back to the top. A
// book of 100 entries fills the page as the full one does, so the two show
// what the book's size costs.
void BM_defilement(benchmark::State& state)
{
    const Dossier d(static_cast<int>(state.range(0)), 0);
    BoitesEnregistrees boites;
    FenetrePrincipale f(d.chemin(), heure_locale, boites);
    f.show();
    QCoreApplication::processEvents();
    QScrollBar* barre = f.grille->verticalScrollBar();
    for (auto _ : state) {
        barre->setValue(barre->value() >= barre->maximum() ? 0 : barre->value() + barre->pageStep());
        f.grille->viewport()->repaint();
    }
    state.counters["rss_Mo"] = static_cast<double>(memoire_ko("VmRSS")) / 1024;
}
BENCHMARK(BM_defilement)->Arg(1)->Arg(100)->Arg(Carnet::max_entrees)->Unit(benchmark::kMicrosecond);

// Selecting the next row, as the arrow key does, with the buttons' update
// and the repaint; rows far apart, so the grid scrolls too.
void BM_selection(benchmark::State& state)
{
    const Dossier d(static_cast<int>(state.range(0)), 0);
    BoitesEnregistrees boites;
    FenetrePrincipale f(d.chemin(), heure_locale, boites);
    f.show();
    QCoreApplication::processEvents();
    const int n = f.carnet().nb_entrees();
    int ligne = 1;
    for (auto _ : state) {
        ligne = ligne % n + 1;
        f.selectionner(ligne);
        f.grille->scrollTo(f.grille->currentIndex());
        f.grille->viewport()->repaint();
    }
}
BENCHMARK(BM_selection)->Arg(1)->Arg(100)->Arg(Carnet::max_entrees)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace rappelune

// The offscreen platform warns of every window feature it lacks.
void sans_avertissements_offscreen(QtMsgType type, const QMessageLogContext& contexte, const QString& message)
{
    if (message.contains(QLatin1String("This plugin does not support")))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, contexte, message)));
}

int main(int argc, char** argv)
{
    QElapsedTimer depuis_main;
    depuis_main.start();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(sans_avertissements_offscreen);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Rappelune"));
    if (argc == 3 && std::strcmp(argv[1], "--premier-dessin") == 0)
        return rappelune::programme(argv[2], depuis_main);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
