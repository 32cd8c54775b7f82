#include "suivi_ligne.h"

#include <QTest>

#include <random>
#include <utility>
#include <vector>

namespace rappelune {

namespace {

// The plain exchange sort, carrying each row's identity along.
std::vector<int> trier_reference(TCarnet& c, int colonne)
{
    auto& l = c.lignes();
    const std::size_t col = static_cast<std::size_t>(colonne);
    std::vector<int> ids(l.size());
    for (std::size_t i = 0; i < ids.size(); ++i)
        ids[i] = static_cast<int>(i);
    const std::size_t n = l.size() - 1;
    for (std::size_t i = 1; i < n; ++i)
        for (std::size_t j = i + 1; j <= n; ++j)
            if (l[i][col] > l[j][col]) {
                std::swap(l[i], l[j]);
                std::swap(ids[i], ids[j]);
                for (Ligne* r : {&l[i], &l[j]})
                    for (Texte& t : *r)
                        if (t.empty())
                            t = " ";
            }
    return ids;
}

} // namespace

class TestSuiviLigne : public QObject {
    Q_OBJECT

private slots:
    // Many small books with ties, empty and one-space cells and high bytes:
    // the book ends exactly as the sort leaves it, and the followed row is
    // found where the sort took it.
    void commeLeTriSimple()
    {
        std::mt19937 hasard(20250303);
        const Texte valeurs[] = {"", " ", "a", "b", "B", "\xe9", "ab", "\x01"};
        auto tirer = [&] { return valeurs[std::uniform_int_distribution<std::size_t>(0, std::size(valeurs) - 1)(hasard)]; };
        for (int essai = 0; essai < 400; ++essai) {
            TCarnet depart;
            const int n = std::uniform_int_distribution<int>(1, 12)(hasard);
            for (int r = 1; r <= n; ++r) {
                if (r > 1)
                    depart.ajouter_ligne();
                // Sparse rows too, where every cell but one is empty.
                const bool creuse = std::uniform_int_distribution<int>(0, 3)(hasard) == 0;
                for (int c = 0; c < nb_colonnes; ++c)
                    depart.ecrire(r, c, creuse && c != 1 ? Texte() : tirer());
            }
            for (int colonne = 0; colonne <= 3; ++colonne)
                for (int suivie = 1; suivie <= n; ++suivie) {
                    TCarnet attendu = depart;
                    const std::vector<int> ids = trier_reference(attendu, colonne);
                    TCarnet obtenu = depart;
                    const int ligne = trier_en_suivant(obtenu, colonne, suivie);
                    QVERIFY(obtenu.lignes() == attendu.lignes());
                    QVERIFY(ligne >= 1 && ligne <= n);
                    QCOMPARE(ids[static_cast<std::size_t>(ligne)], suivie);
                }
        }
    }

    void ligneHorsDuCarnet()
    {
        for (int ligne : {0, -1, 3}) {
            TCarnet c;
            c.ecrire(1, prenom, "b");
            c.ajouter_ligne();
            c.ecrire(2, prenom, "a");
            QCOMPARE(trier_en_suivant(c, prenom, ligne), 0);
            QCOMPARE(c.cellule(1, prenom), "a");
            QCOMPARE(c.cellule(0, prenom), "Pr\xe9" "nom");
        }
    }
};

} // namespace rappelune

QTEST_APPLESS_MAIN(rappelune::TestSuiviLigne)
#include "suivi_ligne_test.moc"
