#include "avis.h"
#include "cadre_fenetre.h"
#include "pile_avis.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QUrlQuery>
#include <QWindow>

namespace rappelune {

// A window manager's frame as the test tells it.
class CadreEssai : public CadreFenetre {
public:
    using CadreFenetre::CadreFenetre;
    std::optional<QMargins> marges() const override { return marges_; }
    void dire(const QMargins& marges)
    {
        marges_ = marges;
        emit change();
    }
    std::optional<QMargins> marges_;
};

// Takes the mailto: links the notices hand to the desktop.
class Boite : public QObject {
    Q_OBJECT
public:
    QList<QUrl> recus;
public slots:
    void recevoir(const QUrl& url) { recus.append(url); }
};

class TestFenetreAvis : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &boite_, "recevoir"); }
    void cleanupTestCase() { QDesktopServices::unsetUrlHandler(QStringLiteral("mailto")); }
    void init() { boite_.recus.clear(); }

    void fenetre()
    {
        QWidget proprietaire;
        QPointer<FenetreAvis> f = new FenetreAvis(&proprietaire);
        QCOMPARE(f->parentWidget(), &proprietaire);
        QCOMPARE(f->windowTitle(), QStringLiteral("Rappelune"));
        QVERIFY(f->windowFlags().testFlag(Qt::Tool));
        QVERIFY(f->windowFlags().testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!f->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(!f->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QCOMPARE(f->minimumSize(), QSize(312, 32));
        QCOMPARE(f->maximumSize(), QSize(312, 32));
        QVERIFY(f->autoFillBackground());
        QCOMPARE(f->palette().color(QPalette::Window), QColor(255, 255, 0));
        QCOMPARE(f->font().pointSize(), 8);
        QCOMPARE(f->font().family(), QStringLiteral("Tahoma"));

        const struct {
            QLabel* label;
            QPoint pos;
        } positions[] = {{f->occasion, {0, 0}},    {f->a_faire, {0, 16}},   {f->lien, {100, 16}},
                         {f->sujet_mail, {232, 0}}, {f->adresse_mail, {232, 16}}};
        for (const auto& p : positions)
            QCOMPARE(p.label->pos(), p.pos);

        // The link looks like the other texts, only underlined.
        QVERIFY(f->lien->font().underline());
        QVERIFY(!f->occasion->font().underline());
        QCOMPARE(f->lien->font().family(), f->occasion->font().family());
        QCOMPARE(f->lien->font().pointSize(), 8);
        QCOMPARE(f->lien->palette().color(QPalette::WindowText), f->occasion->palette().color(QPalette::WindowText));
        QCOMPARE(f->lien->cursor().shape(), Qt::ArrowCursor);
        QVERIFY(!f->testAttribute(Qt::WA_DeleteOnClose));
    }

    // The owner takes its notices with it.
    void proprietaire_detruit()
    {
        auto* proprietaire = new QWidget;
        QPointer<FenetreAvis> f = new FenetreAvis(proprietaire);
        delete proprietaire;
        QVERIFY(!f);
    }

    void etiquettes_data()
    {
        QTest::addColumn<QByteArray>("ligne_action");
        QTest::addColumn<QByteArray>("adresse");
        QTest::addColumn<bool>("lien");
        QTest::newRow("e-mail") << QByteArray("Envoyer un e-mail \xe0 ") << QByteArray("h\xe9l\xe8ne@exemple.fr") << true;
        QTest::newRow("e-mail sans adresse") << QByteArray("Envoyer un e-mail \xe0 ") << QByteArray() << false;
        QTest::newRow("t\xc3\xa9l\xc3\xa9phone") << QByteArray("T\xe9l\xe9phoner au 01 23") << QByteArray() << false;
        QTest::newRow("autre") << QByteArray() << QByteArray() << false;
    }

    void etiquettes()
    {
        QFETCH(QByteArray, ligne_action);
        QFETCH(QByteArray, adresse);
        QFETCH(bool, lien);
        FenetreAvis f(nullptr);
        f.remplir("Anniversaire de mariage de <b>H\xe9l\xe8ne</b> Durand-Delacroix le mercredi 5 Mars.",
                  ligne_action.toStdString(),
                  adresse.toStdString(), "Joyeuse f\xea" "te");
        f.placer(1, QRect(0, 0, 800, 600));
        QVERIFY(QTest::qWaitForWindowExposed(&f));

        QCOMPARE(f.occasion->text(), QStringLiteral("Anniversaire de mariage de <b>Hélène</b> Durand-Delacroix le mercredi 5 Mars."));
        QCOMPARE(f.occasion->textFormat(), Qt::PlainText);
        QCOMPARE(f.a_faire->text(), QString::fromLatin1(ligne_action));
        QCOMPARE(f.lien->text(), QString::fromLatin1(adresse));
        QCOMPARE(f.adresse_mail->text(), QString::fromLatin1(adresse));
        QCOMPARE(f.sujet_mail->text(), QStringLiteral("Joyeuse fête"));
        QVERIFY(f.occasion->isVisible());
        QVERIFY(f.a_faire->isVisible());
        QCOMPARE(f.lien->isVisible(), lien);
        QVERIFY(!f.sujet_mail->isVisible());
        QVERIFY(!f.adresse_mail->isVisible());
        // A message longer than the form widens the notice, on one line.
        QVERIFY(f.width() > 312);
        QCOMPARE(f.occasion->geometry(), QRect(QPoint(0, 0), f.occasion->sizeHint()));
        QCOMPARE(f.width(), f.occasion->width());
        QCOMPARE(f.height(), 32);
        if (lien)
            QCOMPARE(f.a_faire->width(), f.a_faire->sizeHint().width());
        else
            QCOMPARE(f.a_faire->width(), f.width());
    }

    // A notice is as wide as its longest line, never narrower than its form,
    // never wider than the work area, where a longer message wraps.
    void avis_entier_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<QByteArray>("adresse");
        QTest::addColumn<int>("largeur_zone");
        QTest::addColumn<bool>("plie");
        const QByteArray court("Anniversaire de L\xe9\x61 Roy le lundi 3 Mars.");
        const QByteArray mariage("Anniversaire de mariage de Marie-Christine Dupont-Lef\xe8vre de la Tour le mercredi 5 "
                                 "Mars (25 ans de mariage).");
        QTest::newRow("court") << court << QByteArray() << 700 << false;
        QTest::newRow("court, avec lien") << court << QByteArray("lea@exemple.fr") << 700 << false;
        QTest::newRow("zone plus \xc3\xa9troite que le formulaire") << court << QByteArray() << 200 << false;
        QTest::newRow("mariage et \xc3\xa2ge") << mariage << QByteArray("marie-christine.dupont@exemple.fr") << 700
                                                << false;
        QTest::newRow("plus long que la zone") << mariage << QByteArray("mc@exemple.fr") << 400 << true;
        QTest::newRow("trois fois plus long") << mariage + " " + mariage + " " + mariage << QByteArray() << 700 << true;
    }

    void avis_entier()
    {
        QFETCH(QByteArray, message);
        QFETCH(QByteArray, adresse);
        QFETCH(int, largeur_zone);
        QFETCH(bool, plie);
        const QMargins marges(1, 21, 1, 1);
        // Away from the screen's left edge, which this platform keeps frames
        // off.
        const QRect zone(50, 0, largeur_zone, 772);
        FenetreAvis f(nullptr);
        auto* cadre = new CadreEssai(&f);
        cadre->marges_ = marges;
        f.remplir(message.toStdString(), "Envoyer un e-mail \xe0 ", adresse.toStdString(), "S");
        f.placer(1, zone, cadre);
        QVERIFY(QTest::qWaitForWindowExposed(&f));

        const QFontMetrics mesure(f.occasion->font());
        const int ligne = mesure.horizontalAdvance(f.occasion->text());
        QCOMPARE(f.occasion->wordWrap(), plie);
        if (ligne <= 312 && !plie) {
            // Pixel for pixel the notice it always was.
            QCOMPARE(f.size(), QSize(312, 32));
            QCOMPARE(f.occasion->pos(), QPoint(0, 0));
            QCOMPARE(f.a_faire->pos(), QPoint(0, 16));
            // The link at its form's place, unless the action's text reaches
            // it in the font at hand (FreeType under Wine measures Tahoma
            // wider): it never covers that text.
            const int apres_action = f.a_faire->fontMetrics().horizontalAdvance(f.a_faire->text().trimmed()) + 1;
            QCOMPARE(f.lien->pos(), QPoint(std::max(100, apres_action), 16));
        } else if (!plie) {
            // As wide as the longer of its two lines.
            const int seconde = f.lien->isVisible() ? f.lien->geometry().right() + 1 : f.a_faire->width();
            QCOMPARE(f.size(), QSize(std::max(f.occasion->sizeHint().width(), seconde), 32));
            QVERIFY(f.width() > 312);
        } else {
            // As wide as the zone lets it, taller by the wrapped lines.
            QCOMPARE(f.width(), largeur_zone - 1 - 2);
            QVERIFY(f.height() > 32);
            const QRect texte = mesure.boundingRect(QRect(0, 0, f.occasion->width(), 100000), Qt::TextWordWrap,
                                                    f.occasion->text());
            QVERIFY(texte.height() <= f.occasion->height());
            QVERIFY(texte.width() <= f.occasion->width());
        }
        // Every shown line lies whole inside the notice, each below the one
        // before.
        const QLabel* lignes[] = {f.occasion, f.a_faire, f.lien};
        for (const QLabel* l : lignes) {
            if (l->isHidden())
                continue;
            QVERIFY2(f.rect().contains(l->geometry()), qPrintable(l->objectName()));
            if (!l->wordWrap())
                QVERIFY2(QFontMetrics(l->font()).horizontalAdvance(l->text()) <= l->width(), qPrintable(l->objectName()));
        }
        QVERIFY(f.a_faire->y() >= f.occasion->geometry().bottom() + 1);
        // The link after the action line's text: only its trailing space may
        // run under the link, as it always did.
        if (f.lien->isVisible())
            QVERIFY(f.lien->x() > QFontMetrics(f.a_faire->font()).horizontalAdvance(f.a_faire->text().trimmed()));
        // Its frame inside the zone, unless the zone is narrower than the form.
        if (largeur_zone > 312 + 2)
            QVERIFY(zone.contains(f.geometry().marginsAdded(marges)));
    }

    // Notices of different heights and widths stack frame on frame, right
    // edges aligned, each whole inside the zone and over none other; a new
    // column starts left of the widest notice of the last.
    void pile_de_tailles_diverses()
    {
        const QMargins marges(1, 21, 1, 1);
        QWidget proprietaire;
        auto empiler = [&](const QRect& zone, const std::vector<QByteArray>& messages) {
            std::vector<QSize> pile;
            std::vector<QRect> cadres;
            for (const QByteArray& message : messages) {
                auto* f = new FenetreAvis(&proprietaire);
                auto* cadre = new CadreEssai(f);
                cadre->marges_ = marges;
                f->remplir(message.toStdString(), "", "", "");
                f->placer(pile, zone, cadre);
                pile.push_back(f->size());
                cadres.push_back(f->geometry().marginsAdded(marges));
            }
            return cadres;
        };
        const QByteArray court("Anniversaire de Paul Roy le lundi 3 Mars.");
        const QByteArray mariage("Anniversaire de mariage de Marie-Christine Dupont-Lef\xe8vre de la Tour le mercredi 5 "
                                 "Mars (25 ans de mariage).");

        // A wrapped notice, taller, between two short ones.
        const QRect haute(0, 0, 1000, 400);
        const std::vector<QRect> hauteurs = empiler(haute, {court, mariage + " " + mariage, court});
        QVERIFY(hauteurs[1].height() > hauteurs[0].height());
        QCOMPARE(hauteurs[0].bottomRight(), QPoint(998, 399));
        for (std::size_t i = 1; i < hauteurs.size(); ++i)
            QCOMPARE(hauteurs[i].bottomRight(), QPoint(998, hauteurs[i - 1].top() - 1));

        // A wider notice on a short one; the next does not fit above and
        // starts a column at the bottom, left of the wider one.
        const QRect large(0, 0, 1600, 150);
        const std::vector<QRect> largeurs = empiler(large, {court, mariage, court});
        QVERIFY(largeurs[1].width() > largeurs[0].width());
        QCOMPARE(largeurs[1].bottomRight(), QPoint(1598, largeurs[0].top() - 1));
        QCOMPARE(largeurs[2].bottomRight(), QPoint(largeurs[1].left() - 1, 149));
        for (const auto& [zone, cadres] : {std::pair{haute, hauteurs}, std::pair{large, largeurs}})
            for (std::size_t i = 0; i < cadres.size(); ++i) {
                QVERIFY(zone.contains(cadres[i]));
                for (std::size_t j = 0; j < i; ++j)
                    QVERIFY(!cadres[i].intersects(cadres[j]));
            }
    }

    void pile()
    {
        // A taskbar of 28 pixels at the bottom of a 1280 x 800 screen.
        const QRect zone = zone_avis(QRect(0, 0, 1280, 772));
        QWidget proprietaire;
        std::vector<FenetreAvis*> avis;
        for (int rang = 1; rang <= 30; ++rang) {
            avis.push_back(new FenetreAvis(&proprietaire));
            avis.back()->remplir("Message", "", "", "");
            avis.back()->placer(rang, zone);
        }
        // This platform draws a thin frame, known from the start: the outer
        // size is what stacks.
        const QRect premier = avis[0]->frameGeometry();
        QCOMPARE(avis[0]->size(), QSize(312, 32));
        QVERIFY(premier.height() > 32);
        QCOMPARE(premier.right(), 1280 - 2);
        QCOMPARE(premier.bottom(), 772 - 1);
        const auto par_colonne = static_cast<std::size_t>(772 / premier.height());
        QVERIFY(par_colonne < 30);
        for (std::size_t i = 1; i < avis.size(); ++i) {
            const QRect r = avis[i]->frameGeometry();
            const QRect dessous = avis[i - 1]->frameGeometry();
            if (i % par_colonne != 0) {
                QCOMPARE(r.left(), dessous.left());
                QCOMPARE(r.bottom(), dessous.top() - 1);
            } else {
                // The next column, to the left of the last, from the bottom.
                QCOMPARE(r.right(), dessous.left() - 1);
                QCOMPARE(r.bottom(), premier.bottom());
            }
            QVERIFY(QRect(0, 0, 1280, 772).contains(r));
        }
        for (FenetreAvis* a : avis)
            QVERIFY(a->isVisible());

        // A new stack starts at the bottom again, over the old notices.
        FenetreAvis nouveau(&proprietaire);
        nouveau.placer(1, zone);
        QCOMPARE(nouveau.frameGeometry(), premier);
    }

    // Placed by its client area while the window manager has not told the
    // frame, then by the frame as it comes and changes; a notice moved from
    // where it was put stays there.
    void cadre_connu_plus_tard()
    {
        const QRect zone(0, 0, 1280, 772);
        FenetreAvis f(nullptr);
        auto* cadre = new CadreEssai(&f);
        f.placer(1, zone, cadre);
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QCOMPARE(f.geometry(), QRect(1279 - 312, 772 - 32, 312, 32));

        // A 21-pixel title bar and one-pixel borders.
        cadre->dire(QMargins(1, 21, 1, 1));
        QCOMPARE(f.geometry(), QRect(1279 - 314 + 1, 772 - 54 + 21, 312, 32));
        cadre->dire(QMargins(0, 35, 0, 0));
        QCOMPARE(f.geometry(), QRect(1279 - 312, 772 - 67 + 35, 312, 32));

        const QPoint ailleurs(100, 200);
        f.setGeometry(QRect(ailleurs, f.size()));
        cadre->dire(QMargins(1, 21, 1, 1));
        QCOMPARE(f.geometry().topLeft(), ailleurs);
    }

    // The window system reports the places it was given late: a notice
    // reported at an earlier place of its own is not one the user moved.
    void place_confirmee_en_retard()
    {
        const QRect zone(0, 0, 1280, 772);
        FenetreAvis f(nullptr);
        auto* cadre = new CadreEssai(&f);
        cadre->marges_ = QMargins(0, 37, 0, 0);
        f.placer(2, zone, cadre);
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        const QRect estime = f.geometry();
        QCOMPARE(estime, QRect(1279 - 312, 772 - 2 * 69 + 37, 312, 32));
        cadre->dire(QMargins(0, 35, 0, 0));
        f.setGeometry(estime);
        cadre->dire(QMargins(0, 36, 0, 0));
        QCOMPARE(f.geometry(), QRect(1279 - 312, 772 - 2 * 68 + 36, 312, 32));

        // Off screen, while a window manager frames it, a notice passes
        // through places nobody chose.
        f.hide();
        QTRY_VERIFY(!f.windowHandle()->isExposed());
        f.setGeometry(QRect(QPoint(1, 20), f.size()));
        cadre->dire(QMargins(1, 21, 1, 1));
        QCOMPARE(f.geometry(), QRect(1279 - 314 + 1, 772 - 2 * 54 + 21, 312, 32));
    }

    // Known before the notice is shown, the frame places it at once; the
    // second notice stacks on the first by the frame.
    void cadre_connu_d_avance()
    {
        const QRect zone(0, 0, 1280, 772);
        QWidget proprietaire;
        for (int rang = 1; rang <= 2; ++rang) {
            auto* f = new FenetreAvis(&proprietaire);
            auto* cadre = new CadreEssai(f);
            cadre->marges_ = QMargins(1, 21, 1, 1);
            f->placer(rang, zone, cadre);
            QCOMPARE(f->geometry(), QRect(1279 - 314 + 1, 772 - 54 * rang + 21, 312, 32));
        }
    }

    void fermer_cache()
    {
        QWidget proprietaire;
        QPointer<FenetreAvis> f = new FenetreAvis(&proprietaire);
        f->remplir("Message", "", "", "");
        f->placer(1, QRect(0, 0, 800, 800));
        QVERIFY(f->isVisible());
        QVERIFY(f->close());
        QVERIFY(!f->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(f);
        QCOMPARE(f->occasion->text(), QStringLiteral("Message"));
    }

    void clic_sur_le_lien_data()
    {
        QTest::addColumn<QByteArray>("sujet");
        QTest::addColumn<QByteArray>("attendu");
        QTest::newRow("anniversaire") << QByteArray("Joyeux anniversaire")
                                      << QByteArray("mailto:marie@durand.fr?subject=Joyeux%20anniversaire");
        QTest::newRow("f\xc3\xaate") << QByteArray("Joyeuse f\xea" "te")
                                     << QByteArray("mailto:marie@durand.fr?subject=Joyeuse%20f%C3%AAte");
        QTest::newRow("autre") << QByteArray() << QByteArray("mailto:marie@durand.fr?subject=");
    }

    void clic_sur_le_lien()
    {
        QFETCH(QByteArray, sujet);
        QFETCH(QByteArray, attendu);
        FenetreAvis f(nullptr);
        f.remplir("Message", "Envoyer un e-mail \xe0 ", "marie@durand.fr", sujet.toStdString());
        f.placer(1, QRect(0, 0, 800, 800));

        // Only a left click that is released over the link counts.
        QTest::mouseClick(f.lien, Qt::RightButton);
        QTest::mousePress(f.lien, Qt::LeftButton);
        QTest::mouseRelease(f.lien, Qt::LeftButton, {}, QPoint(-5, -5));
        QVERIFY(boite_.recus.isEmpty());

        QTest::mouseClick(f.lien, Qt::LeftButton);
        QCOMPARE(boite_.recus.size(), 1);
        QCOMPARE(boite_.recus[0].toEncoded(), attendu);
        QVERIFY(f.isVisible());
    }

    void lien_sur_data()
    {
        QTest::addColumn<QByteArray>("adresse");
        QTest::addColumn<QByteArray>("encode");
        QTest::newRow("ordinaire") << QByteArray("jean.du-pont_2+x~y@exemple.fr")
                                   << QByteArray("mailto:jean.du-pont_2+x~y@exemple.fr?subject=S");
        QTest::newRow("accents et espace") << QByteArray("h\xe9l\xe8ne dupont@exemple.fr")
                                           << QByteArray("mailto:h%C3%A9l%C3%A8ne%20dupont@exemple.fr?subject=S");
        QTest::newRow("attach") << QByteArray("x@y.fr?attach=/etc/passwd")
                                << QByteArray("mailto:x@y.fr%3Fattach%3D%2Fetc%2Fpasswd?subject=S");
        QTest::newRow("bcc") << QByteArray("x@y.fr&bcc=z@w.fr") << QByteArray("mailto:x@y.fr%26bcc%3Dz@w.fr?subject=S");
        QTest::newRow("fragment") << QByteArray("a@b.c#x") << QByteArray("mailto:a@b.c%23x?subject=S");
        QTest::newRow("pourcent") << QByteArray("a@b.c%0Abcc:x") << QByteArray("mailto:a@b.c%250Abcc%3Ax?subject=S");
        QTest::newRow("saut de ligne") << QByteArray("a@b.c\r\nBcc: x@y.fr")
                                       << QByteArray("mailto:a@b.c%0D%0ABcc%3A%20x@y.fr?subject=S");
        QTest::newRow("deux destinataires") << QByteArray("a@b.c,x@y.fr;z@w.fr")
                                            << QByteArray("mailto:a@b.c%2Cx@y.fr%3Bz@w.fr?subject=S");
        QTest::newRow("crochets") << QByteArray("a@[127.0.0.1]") << QByteArray("mailto:a@%5B127.0.0.1%5D?subject=S");
    }

    // Whatever the book holds, the mail program sees one address and one
    // header, the subject.
    void lien_sur()
    {
        QFETCH(QByteArray, adresse);
        QFETCH(QByteArray, encode);
        FenetreAvis f(nullptr);
        f.remplir("Message", "Envoyer un e-mail \xe0 ", adresse.toStdString(), "S");
        f.ouvrir_lien();
        QCOMPARE(boite_.recus.size(), 1);
        const QUrl& url = boite_.recus[0];
        QVERIFY(url.isValid());
        QCOMPARE(url.toEncoded(), encode);
        QCOMPARE(url.scheme(), QStringLiteral("mailto"));
        QCOMPARE(url.path(QUrl::FullyDecoded), QString::fromLatin1(adresse));
        QVERIFY(!url.hasFragment());
        const QList<QPair<QString, QString>> entetes{{QStringLiteral("subject"), QStringLiteral("S")}};
        QCOMPARE(QUrlQuery(url).queryItems(QUrl::FullyDecoded), entetes);
    }

    void sujet_sur()
    {
        const QUrl url = lien_mailto("a@b.c", "Bon & joyeux #1 ?x=1%\r\nBcc: z@w.fr");
        QCOMPARE(url.toEncoded(),
                 QByteArray("mailto:a@b.c?subject=Bon%20%26%20joyeux%20%231%20%3Fx%3D1%25%0D%0ABcc%3A%20z%40w.fr"));
        const QList<QPair<QString, QString>> entetes{
            {QStringLiteral("subject"), QStringLiteral("Bon & joyeux #1 ?x=1%\r\nBcc: z@w.fr")}};
        QCOMPARE(QUrlQuery(url).queryItems(QUrl::FullyDecoded), entetes);
        QCOMPARE(url.path(), QStringLiteral("a@b.c"));
    }

private:
    Boite boite_;
};

} // namespace rappelune

QTEST_MAIN(rappelune::TestFenetreAvis)
#include "avis_test.moc"
