#include "avis.h"
#include "echelle.h"
#include "fenetre_essai.h"
#include "import_vcard.h"
#include "pile_avis.h"
#include "police.h"
#include "prochaines_dates.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <functional>
#include <optional>
#include <vector>

namespace rappelune {

namespace {

// Its path inside its window, for the failure messages.
QString chemin(const QWidget* w, const QWidget* fenetre)
{
    QStringList noms;
    for (const QWidget* p = w; p && p != fenetre; p = p->parentWidget())
        noms.prepend(p->objectName().isEmpty() ? QString::fromLatin1(p->metaObject()->className()) : p->objectName());
    noms.prepend(fenetre->objectName().isEmpty() ? fenetre->windowTitle() : fenetre->objectName());
    return noms.join(QLatin1Char('/'));
}

// A view's or a combo box's own parts are theirs to lay out.
bool partie_d_un_controle(const QWidget* w, const QWidget* fenetre)
{
    for (const QWidget* p = w->parentWidget(); p && p != fenetre; p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(p) || qobject_cast<const QComboBox*>(p))
            return true;
    return false;
}

// What a control takes of its parent: a label, no more than its text
// without its trailing spaces, which may run under the next control (the
// notice's action line under its link, as it always did).
QRect occupe(const QWidget* w)
{
    auto* l = qobject_cast<const QLabel*>(w);
    if (!l || l->wordWrap() || !(l->alignment() & Qt::AlignLeft) || l->text().isEmpty())
        return w->geometry();
    QString texte = l->text();
    while (!texte.isEmpty() && texte.back().isSpace())
        texte.chop(1);
    const int largeur = l->fontMetrics().size(Qt::TextShowMnemonic, texte).width() + l->contentsMargins().left();
    return {w->pos(), QSize(std::min(w->width(), largeur), w->height())};
}

bool controle(const QWidget* w)
{
    return qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w)
           || qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w)
           || qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QGroupBox*>(w)
           || qobject_cast<const QMenuBar*>(w);
}

// Where a control has room for its text, and the text it shows, if any.
struct Place {
    QRect zone;
    QString texte;
    int drapeaux = Qt::TextShowMnemonic;
};

std::optional<Place> place_du_texte(QWidget* w)
{
    if (auto* l = qobject_cast<QLabel*>(w)) {
        if (l->text().isEmpty())
            return std::nullopt;
        return Place{l->contentsRect(), l->text(),
                     Qt::TextShowMnemonic | (l->wordWrap() ? int(Qt::TextWordWrap) : 0)};
    }
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        // A button's frame takes a few pixels on each side.
        const int bord = b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
        return Place{b->rect().marginsRemoved(QMargins(bord, bord, bord, bord)), b->text()};
    }
    if (auto* c = qobject_cast<QLineEdit*>(w)) {
        const int bord = c->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, c);
        return Place{c->rect().marginsRemoved(QMargins(bord, bord, bord, bord)), c->text()};
    }
    if (auto* c = qobject_cast<QComboBox*>(w)) {
        QStyleOptionComboBox option;
        option.initFrom(c);
        option.editable = c->isEditable();
        option.frame = c->hasFrame();
        return Place{c->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, c),
                     c->currentText()};
    }
    if (auto* g = qobject_cast<QGroupBox*>(w))
        return Place{g->rect(), g->title()};
    return std::nullopt;
}

// Every visible label, field, button, list and menu bar of a window shows its
// whole text, lies inside the window and overlaps none of its siblings; the
// rows and headers of lists are as high as their text. Failures are named by
// the control's path.
QStringList defauts(QWidget* fenetre)
{
    QStringList fautes;
    std::vector<QWidget*> controles;
    for (QWidget* w : fenetre->findChildren<QWidget*>()) {
        if (w->isWindow() || !w->isVisibleTo(fenetre) || !controle(w) || partie_d_un_controle(w, fenetre))
            continue;
        controles.push_back(w);
        const QString nom = chemin(w, fenetre);
        const QRect place(w->mapTo(fenetre, QPoint(0, 0)), w->size());
        // The main window's grid runs one design pixel past the client
        // area's right edge, its border hidden there, as the form always had it.
        const int debord = qobject_cast<QAbstractItemView*>(w) ? a_l_echelle(1) : 0;
        if (!fenetre->rect().adjusted(0, 0, debord, 0).contains(place))
            fautes << nom + QStringLiteral(" sort de la fenêtre");
        const QFontMetrics mesure(w->font());
        if (const auto texte = place_du_texte(w)) {
            const QRect grand(texte->zone.topLeft(), QSize(texte->zone.width(), 100000));
            const QSize besoin = mesure.boundingRect(grand, texte->drapeaux, texte->texte).size();
            if (besoin.width() > texte->zone.width() || std::max(besoin.height(), mesure.height()) > texte->zone.height())
                fautes << nom + QStringLiteral(" coupe « %1 » : %2 x %3 dans %4 x %5")
                                    .arg(texte->texte)
                                    .arg(besoin.width())
                                    .arg(besoin.height())
                                    .arg(texte->zone.width())
                                    .arg(texte->zone.height());
        }
        if (auto* barre = qobject_cast<QMenuBar*>(w); barre && barre->sizeHint().width() > barre->width())
            fautes << nom + QStringLiteral(" coupe ses menus");
        if (auto* vue = qobject_cast<QAbstractItemView*>(w); vue && vue->model() && vue->model()->rowCount() > 0) {
            const QFontMetrics lignes(vue->font());
            auto* table = qobject_cast<QTableView*>(vue);
            auto* arbre = qobject_cast<QTreeView*>(vue);
            const int hauteur = table ? table->rowHeight(0) : vue->visualRect(vue->model()->index(0, 0)).height();
            if (hauteur < lignes.height())
                fautes << nom + QStringLiteral(" : lignes de %1 pixels pour un texte de %2").arg(hauteur).arg(lignes.height());
            const QHeaderView* entete = table ? table->horizontalHeader() : arbre ? arbre->header() : nullptr;
            if (entete && !entete->isHidden() && entete->height() < QFontMetrics(entete->font()).height())
                fautes << nom + QStringLiteral(" : en-tête trop bas");
        }
    }
    for (std::size_t i = 0; i < controles.size(); ++i)
        for (std::size_t j = i + 1; j < controles.size(); ++j)
            if (controles[i]->parentWidget() == controles[j]->parentWidget()
                && occupe(controles[i]).intersects(occupe(controles[j])))
                fautes << chemin(controles[i], fenetre) + QStringLiteral(" chevauche ") + chemin(controles[j], fenetre);
    if (const QScreen* ecran = fenetre->screen(); ecran && !ecran->availableGeometry().contains(fenetre->geometry()))
        fautes << chemin(fenetre, fenetre) + QStringLiteral(" sort de l'écran");
    return fautes;
}

// The faults of a modal window of class `classe` that `ouvrir` shows, which
// is then closed.
QStringList defauts_modale(const char* classe, const std::function<void()>& ouvrir)
{
    QStringList fautes{QStringLiteral("aucune fenêtre modale")};
    QTimer attente;
    attente.setInterval(10);
    QObject::connect(&attente, &QTimer::timeout, [&] {
        QWidget* modale = QApplication::activeModalWidget();
        if (!modale || !modale->isVisible())
            return;
        attente.stop();
        fautes = defauts(modale);
        if (!modale->inherits(classe))
            fautes << modale->windowTitle() + QStringLiteral(" n'est pas un ") + QString::fromLatin1(classe);
        modale->close();
    });
    attente.start();
    ouvrir();
    return fautes;
}

// Contacts whose names and dates fill the import's table.
const char* const contacts_vcf
    = "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Dupont-Lef\xc3\xa8vre de la Tour;Marie-Christine;;;\r\n"
      "EMAIL:marie-christine.dupont@exemple.fr\r\nBDAY:1980-03-05\r\nANNIVERSARY:2001-06-30\r\nEND:VCARD\r\n"
      "BEGIN:VCARD\r\nVERSION:4.0\r\nN:Wa\xc5\x82\xc4\x99sa;\xc5\x81ukasz;;;\r\nBDAY:--0229\r\nEND:VCARD\r\n"
      "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Roux;Zo\xc3\xa9;;;\r\nEND:VCARD\r\n";

} // namespace

class TestGrandTexte : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QApplication::setFont(police_bureau_); }

    void rapport_data();
    void rapport();
    void fenetres_data();
    void fenetres();

private:
    const QFont police_bureau_ = QApplication::font();
};

// How much larger than usual the desktop's text is, from its font alone.
void TestGrandTexte::rapport_data()
{
    QTest::addColumn<double>("points");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<double>("rapport");
    const double usuelle = taille_usuelle();
    QTest::newRow("usuelle") << usuelle << 0 << 1.0;
    QTest::newRow("double") << 2 * usuelle << 0 << 2.0;
    QTest::newRow("une fois et demie") << 1.5 * usuelle << 0 << 1.5;
    // A smaller font never shrinks the windows below their design.
    QTest::newRow("plus petite") << usuelle - 2 << 0 << 1.0;
    // A font given in pixels counts at 96 dpi.
    QTest::newRow("en pixels") << 0.0 << 40 << 40 * 0.75 / usuelle;
}

void TestGrandTexte::rapport()
{
    QFETCH(double, points);
    QFETCH(int, pixels);
    QFETCH(double, rapport);
    QFont police(QStringLiteral("Sans Serif"));
    if (pixels > 0)
        police.setPixelSize(pixels);
    else
        police.setPointSizeF(points);
    QVERIFY(qAbs(rapport_texte(police) - rapport) < 0.01);
}

void TestGrandTexte::fenetres_data()
{
    QTest::addColumn<double>("facteur");
    QTest::newRow("une fois et demie") << 1.5;
    QTest::newRow("texte doubl\xc3\xa9") << 2.0;
}

// Every window, built after the desktop's font changed, as the program builds
// it at start.
void TestGrandTexte::fenetres()
{
    QFETCH(double, facteur);
    QFont police = QApplication::font();
    police.setPointSizeF(taille_usuelle() * facteur);
    QApplication::setFont(police);
    QCOMPARE(echelle(), facteur);
    QCOMPARE(police_tahoma().pointSizeF(), 8 * facteur);

    FenetreEssai e;
    e.stocker({{.prenom = "Marie-Christine", .nom = "Dupont-Lefèvre", .jour = "5", .mois = 3, .email = "mc@exemple.fr"},
               {.prenom = "Paul", .nom = "Roy", .jour = "4", .mois = 3, .action = 2}});
    FenetrePrincipale& f = e.ouvrir();
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QStringList fautes = defauts(&f);

    // The editor open on a full entry.
    f.ajouter->click();
    e.saisir({.prenom = "Marie-Christine", .nom = "Dupont", .jour = "28", .mois = 9, .email = "mc@exemple.fr",
              .tel1 = "01 23 45 67 89", .tel2 = "06 12 34 56 78", .action = 2, .quand = 4});
    f.editeur->annee->setText(QStringLiteral("1986"));
    fautes << defauts(&f);

    ProchainesDates prochaines(f.carnet(), [&e] { return e.maintenant; }, &f);
    prochaines.show();
    QVERIFY(QTest::qWaitForWindowExposed(&prochaines));
    fautes << defauts(&prochaines);

    auto import = importer_vcard(contacts_vcf);
    QVERIFY(import);
    DialogueImport dialogue_import(*import, f.carnet(), &f);
    dialogue_import.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialogue_import));
    fautes << defauts(&dialogue_import);

    fautes << defauts_modale("rappelune::DialogueAjouts", [&f] { f.item_fetes->trigger(); });

    FenetreAvis avis(&f);
    avis.remplir("Anniversaire de mariage de Marie-Christine Dupont-Lef\xe8vre de la Tour le mercredi 5 Mars (25 ans "
                 "de mariage).",
                 "Envoyer un e-mail \xe0 ", "marie-christine.dupont@exemple.fr", "S");
    avis.placer(1, zone_avis(f.screen()->availableGeometry()));
    QVERIFY(QTest::qWaitForWindowExposed(&avis));
    fautes << defauts(&avis);

    Boites boites;
    fautes << defauts_modale("QMessageBox", [&] {
        boites.erreur(&f, QStringLiteral("Le fichier « dates.txt » n'a pas pu être enregistré : disque plein."));
    });
    fautes << defauts_modale("QMessageBox", [&] { boites.question(&f, QStringLiteral("Rappelune"), QStringLiteral("Supprimer la fiche ?")); });
    fautes << defauts_modale("QMessageBox", [&] { boites.saisie(&f, QStringLiteral("Le jour doit être un nombre de 1 à 31.")); });

    QVERIFY2(fautes.isEmpty(), qPrintable(fautes.join(QLatin1Char('\n'))));
    QCOMPARE(f.centralWidget()->size(), a_l_echelle(QSize(794, 348)));
    QCOMPARE(f.grille->rowHeight(0), a_l_echelle(16));
}

} // namespace rappelune

// The offscreen platform's screen is 800 x 800 pixels unless told: the
// windows at twice the size need one of 1920 x 1200, which this test asks
// for with its own settings file.
int main(int argc, char** argv)
{
    const QString ici = QDir::currentPath();
    QTemporaryDir dossier;
    if (!dossier.isValid() || !QDir::setCurrent(dossier.path()))
        return 2;
    QFile reglages(QStringLiteral("ecran.json"));
    if (!reglages.open(QIODevice::WriteOnly))
        return 2;
    reglages.write(R"({"screens": [{"name": "grand", "x": 0, "y": 0, "width": 1920, "height": 1200,
                       "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    reglages.close();
    // A relative path: the platform's options are split at colons, which a
    // Windows path has.
    char plateforme[] = "-platform";
    char options[] = "offscreen:configfile=ecran.json";
    std::vector<char*> arguments{argv[0], plateforme, options};
    int nb = static_cast<int>(arguments.size());
    QApplication application(nb, arguments.data());
    rappelune::TestGrandTexte test;
    const int resultat = QTest::qExec(&test, argc, argv);
    // Windows removes no folder that is some program's current one.
    QDir::setCurrent(ici);
    return resultat;
}

#include "grand_texte_test.moc"
