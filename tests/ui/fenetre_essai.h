#pragma once

#include "boites.h"
#include "carnet/carnet.h"
#include "chemin_qt.h"
#include "fenetre_principale.h"
#include "stockage/fichier_dates.h"
#include "carnet/listes.h"
#include "texte_qt.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace rappelune {

// What a test types into the editor panel; positions index the lists.
struct Saisie {
    QString prenom = {};
    QString nom = {};
    QString jour = {};
    int mois = 1;
    QString email = {};
    QString tel1 = {};
    QString tel2 = {};
    int action = 0;
    int quand = 0;
    QString raison = QStringLiteral("Anniversaire");
};

// A main window over a fresh data folder, with a fixed clock and message
// boxes that are recorded instead of shown.
class FenetreEssai {
public:
    QTemporaryDir dossier;
    BoitesEnregistrees boites;
    Instant maintenant = std::chrono::local_days{std::chrono::year{2025} / std::chrono::March / 3}
                         + std::chrono::hours{9};
    std::unique_ptr<FenetrePrincipale> f;

    std::filesystem::path repertoire() const { return en_chemin(dossier.path()); }

    FenetrePrincipale& ouvrir()
    {
        f.reset();
        f = std::make_unique<FenetrePrincipale>(repertoire(), [this] { return maintenant; }, boites);
        return *f;
    }

    void ecrire(const std::string& nom, std::string_view octets) const
    {
        std::ofstream(repertoire() / nom, std::ios::binary)
            .write(octets.data(), static_cast<std::streamsize>(octets.size()));
    }
    std::string lire(const std::string& nom) const
    {
        std::ifstream fichier(repertoire() / nom, std::ios::binary);
        return {std::istreambuf_iterator<char>(fichier), std::istreambuf_iterator<char>()};
    }
    bool existe(const std::string& nom) const { return std::filesystem::exists(repertoire() / nom); }

    // The book as the entry file holds it now.
    Carnet sur_disque() const
    {
        Carnet c;
        lire_fichier(c);
        return c;
    }
    void lire_fichier(Carnet& c) const { rappelune::lire(c, repertoire()); }

    // Stores a book of these entries, as the editor writes them, in the entry file.
    void stocker(std::initializer_list<Saisie> entrees) const
    {
        Carnet c;
        for (const Saisie& s : entrees) {
            const int r = c.ligne_pour_ajout();
            c.remplir_ligne(r, octets(s.prenom), octets(s.nom), octets(s.email), octets(s.tel1), octets(s.tel2),
                            octets(s.jour), s.mois, mois[static_cast<std::size_t>(s.mois - 1)],
                            actions[static_cast<std::size_t>(s.action)], delais[static_cast<std::size_t>(s.quand)],
                            octets(s.raison));
        }
        sauver(c, repertoire());
    }

    static Texte octets(const QString& s) { return en_texte(s).texte; }

    void saisir(const Saisie& s) const
    {
        f->editeur->prenom->setText(s.prenom);
        f->editeur->nom->setText(s.nom);
        f->editeur->email->setText(s.email);
        f->editeur->tel1->setText(s.tel1);
        f->editeur->tel2->setText(s.tel2);
        f->editeur->jour->setText(s.jour);
        f->editeur->mois->setCurrentIndex(s.mois - 1);
        f->editeur->action->setCurrentIndex(s.action);
        f->editeur->delai->setCurrentIndex(s.quand);
        f->editeur->raison->setEditText(s.raison);
    }

    // "Ajouter", the fields, "Ok".
    void ajouter(const Saisie& s) const
    {
        f->ajouter->click();
        saisir(s);
        f->editeur->valider->click();
    }

    // The first names of the book, in table order, joined by spaces.
    static std::string prenoms(const Carnet& c)
    {
        std::string p;
        for (int r = 1; r < c.RowCount(); ++r)
            p += (r > 1 ? " " : "") + c.cellule(r, prenom);
        return p;
    }
};

} // namespace rappelune
