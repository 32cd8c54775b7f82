#include "boites.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <functional>

namespace rappelune {

// The confirmation dialog as shown, answered in each way a user can.
class TestQuestion : public QObject {
    Q_OBJECT

private slots:
    void reponses_data();
    void reponses();
};

using Reponse = std::function<void(QMessageBox&)>;

void TestQuestion::reponses_data()
{
    QTest::addColumn<Reponse>("reponse");
    QTest::addColumn<bool>("parent_cache");
    QTest::addColumn<bool>("oui");

    auto bouton = [](const char* texte) {
        return Reponse([texte](QMessageBox& b) {
            for (QAbstractButton* x : b.buttons())
                if (x->text() == QLatin1String(texte))
                    x->click();
        });
    };
    auto touche = [](Qt::Key k) { return Reponse([k](QMessageBox& b) { QTest::keyClick(&b, k); }); };

    QTest::newRow("&Oui") << bouton("&Oui") << false << true;
    QTest::newRow("&Non") << bouton("&Non") << false << false;
    QTest::newRow("Entrée, le bouton par défaut") << touche(Qt::Key_Return) << false << true;
    QTest::newRow("Échap") << touche(Qt::Key_Escape) << false << false;
    QTest::newRow("Alt+N") << Reponse([](QMessageBox& b) { QTest::keyClick(&b, Qt::Key_N, Qt::AltModifier); })
                           << false << false;
    // The frame's close box, Alt+F4: no answer, which does not refuse.
    QTest::newRow("fermée par son cadre") << Reponse([](QMessageBox& b) { b.close(); }) << false << true;
    QTest::newRow("posée par une fenêtre cachée") << bouton("&Non") << true << false;
}

void TestQuestion::reponses()
{
    QFETCH(Reponse, reponse);
    QFETCH(bool, parent_cache);
    QFETCH(bool, oui);

    // A small window in a corner: the box stands in the middle of the
    // screen all the same.
    QWidget fenetre;
    fenetre.setGeometry(10, 10, 120, 80);
    if (!parent_cache) {
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    }

    QString vu;
    QTimer attente;
    attente.setInterval(10);
    connect(&attente, &QTimer::timeout, this, [&] {
        // Answered once it has the keyboard, as a user would: a shortcut
        // reaches only the active window, which the box becomes a little
        // after it shows.
        auto* b = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!b || !b->isVisible() || !b->isActiveWindow())
            return;
        attente.stop();
        QStringList boutons;
        for (QAbstractButton* x : b->buttons())
            boutons << x->text();
        boutons.sort();
        const QPoint milieu = b->screen()->geometry().center();
        vu = QStringList{b->windowTitle(), b->text(), QString::number(b->icon()), boutons.join(','),
                         b->defaultButton()->text(), b->escapeButton()->text(),
                         (b->frameGeometry().center() - milieu).manhattanLength() <= 1 ? "centred" : "off centre"}
                 .join('|');
        reponse(*b);
    });

    attente.start();
    Boites boites;
    const bool reponse_oui = boites.question(&fenetre, QStringLiteral("Confirmation"),
                                             QStringLiteral("Voulez-vous réellement fermer Rappelune ?"));
    QCOMPARE(vu, QStringLiteral("Confirmation|Voulez-vous réellement fermer Rappelune ?|%1|&Non,&Oui|&Oui|&Non|centred")
                     .arg(int(QMessageBox::Question)));
    QCOMPARE(reponse_oui, oui);
}

} // namespace rappelune

QTEST_MAIN(rappelune::TestQuestion)
#include "question_test.moc"
