/*
 * Checks how garder turns whatever a handler throws into one error box, and which kind, title and
 * text Boites gives its boxes. Slots either hand garder a lambda or call a box method directly,
 * then read the outcome from montrees and derniere(). The exception is the slot whose Boites fails
 * while showing. No Boites object outlives its slot, so the slots can run in any order.
 */
#include "garde.h"

#include <QTest>

#include <new>
#include <stdexcept>

namespace rappelune {

namespace {

// Boxes that cannot be shown at all.
class BoitesEnPanne : public Boites {
protected:
    // Failing here makes a second exception arise while the first one is being reported.
    bool montrer(QWidget*, const Boite&) override { throw std::bad_alloc(); }
};

} // namespace

class TestGarde : public QObject {
    Q_OBJECT

private slots:
    // What the standard error box says for each kind of failure.
    void boiteStandard()
    {
        // The last two rows share one text: what() of an unforeseen exception stays out of the
        // box, and a thrown int, which has no what(), must be caught too.
        const struct {
            std::function<void()> gestionnaire;
            QString texte;
        } cas[] = {
            {[] { throw ErreurFichier(101); }, QStringLiteral("Disque plein.")},
            {[] { throw ErreurFichier(5); }, QStringLiteral("Accès au fichier refusé.")},
            {[] { throw ErreurFichier(1117); }, QStringLiteral("Erreur E/S 1117.")},
            {[] { throw ErreurConversion("."); }, QStringLiteral("'.' n'est pas une valeur entière correcte.")},
            {[] { throw ErreurConversion("3a"); }, QStringLiteral("'3a' n'est pas une valeur entière correcte.")},
            {[] { throw std::runtime_error("vector::_M_range_check"); },
             QStringLiteral("Une erreur inattendue est survenue.")},
            {[] { throw 42; }, QStringLiteral("Une erreur inattendue est survenue.")},
        };
        // A new recorder per row, so that the count of 1 covers this row alone.
        for (const auto& c : cas) {
            BoitesEnregistrees boites;
            garder(boites, nullptr, c.gestionnaire);
            QCOMPARE(boites.montrees.size(), std::size_t{1});
            QCOMPARE(boites.derniere()->genre, Boite::Genre::erreur);
            QCOMPARE(boites.derniere()->titre, QStringLiteral("Rappelune"));
            QCOMPARE(boites.derniere()->texte, c.texte);
        }
    }

    // The full stop comes only after a last byte that sorts above '.'.
    void pointFinal()
    {
        // '?' (0x3F) and '9' (0x39) sort above '.' (0x2E) and gain a stop; '!' (0x21) and ')'
        // (0x29) do not. The byte 0xE9 must compare as unsigned, since as a signed char it would
        // be negative. An empty message has no last byte and stays empty.
        const struct {
            const char* message;
            QString texte;
        } cas[] = {
            {"Fini.", QStringLiteral("Fini.")},         {"Quoi ?", QStringLiteral("Quoi ?.")},
            {"Vraiment !", QStringLiteral("Vraiment !")}, {"(code 3)", QStringLiteral("(code 3)")},
            {"Erreur 9", QStringLiteral("Erreur 9.")},    {"Refus\xe9", QStringLiteral("Refusé.")},
            {"", QString()},
        };
        for (const auto& c : cas) {
            BoitesEnregistrees boites;
            boites.erreur(nullptr, std::string_view(c.message));
            QCOMPARE(boites.derniere()->texte, c.texte);
        }
    }

    void sansErreurRienNeSAffiche()
    {
        BoitesEnregistrees boites;
        // Proves that the handler ran; an empty montrees alone would also fit a garder that never
        // called it.
        bool passe = false;
        garder(boites, nullptr, [&] { passe = true; });
        QVERIFY(passe);
        QVERIFY(boites.montrees.empty());
    }

    // Even a box that fails does not let the exception out.
    void boiteEnPanne()
    {
        BoitesEnPanne boites;
        garder(boites, nullptr, [] { throw ErreurFichier(101); });
        // Checked at compile time, without running the call.
        static_assert(noexcept(garder(boites, nullptr, [] {})));
    }

    void questionEtInformation()
    {
        BoitesEnregistrees boites;
        QVERIFY(boites.question(nullptr, QStringLiteral("Confirmation"), QStringLiteral("Sûr ?")));
        // The first question was answered yes with this field untouched; false makes the next one
        // return no.
        boites.reponse_suivante = false;
        QVERIFY(!boites.question(nullptr, QStringLiteral("Confirmation"), QStringLiteral("Sûr ?")));
        QCOMPARE(boites.derniere()->genre, Boite::Genre::question);
        boites.saisie(nullptr, QStringLiteral("Veuillez préciser le prénom"));
        QCOMPARE(boites.derniere()->genre, Boite::Genre::saisie);
        QCOMPARE(boites.derniere()->titre, QStringLiteral("Erreur"));
        // Two questions and one input error, all kept by the same recorder.
        QCOMPARE(boites.montrees.size(), std::size_t{3});
    }
};

} // namespace rappelune

// No QApplication is created, so no slot may build a widget; the parents passed are null.
QTEST_GUILESS_MAIN(rappelune::TestGarde)
#include "garde_test.moc"
