#include "plateforme.h"

#include <QTest>

#include <map>
#include <string>

namespace rappelune {
using Environnement = std::map<std::string, std::string>;
} // namespace rappelune

Q_DECLARE_METATYPE(rappelune::Environnement)

namespace rappelune {

class TestPlateforme : public QObject {
    Q_OBJECT

private slots:
    void choix_data();
    void choix();
};

void TestPlateforme::choix_data()
{
    QTest::addColumn<Environnement>("env");
    QTest::addColumn<QByteArray>("plateforme");
    QTest::newRow("session X11") << Environnement{{"DISPLAY", ":0"}, {"XDG_SESSION_TYPE", "x11"}} << QByteArray();
    QTest::newRow("Wayland avec Xwayland")
        << Environnement{{"DISPLAY", ":0"}, {"WAYLAND_DISPLAY", "wayland-0"}} << QByteArray("xcb;wayland");
    QTest::newRow("session Wayland seulement nommée")
        << Environnement{{"DISPLAY", ":0"}, {"XDG_SESSION_TYPE", "wayland"}} << QByteArray("xcb;wayland");
    QTest::newRow("Wayland seul") << Environnement{{"WAYLAND_DISPLAY", "wayland-0"}} << QByteArray();
    QTest::newRow("DISPLAY vide")
        << Environnement{{"DISPLAY", ""}, {"WAYLAND_DISPLAY", "wayland-0"}} << QByteArray();
    QTest::newRow("le choix de l'utilisateur")
        << Environnement{{"DISPLAY", ":0"}, {"WAYLAND_DISPLAY", "wayland-0"}, {"QT_QPA_PLATFORM", "wayland"}}
        << QByteArray();
    QTest::newRow("un choix vide n'en est pas un")
        << Environnement{{"DISPLAY", ":0"}, {"WAYLAND_DISPLAY", "wayland-0"}, {"QT_QPA_PLATFORM", ""}}
        << QByteArray("xcb;wayland");
    QTest::newRow("rien") << Environnement{} << QByteArray();
}

void TestPlateforme::choix()
{
    QFETCH(Environnement, env);
    QFETCH(QByteArray, plateforme);
    QCOMPARE(plateforme_preferee([&](const char* nom) -> const char* {
                 auto it = env.find(nom);
                 return it == env.end() ? nullptr : it->second.c_str();
             }),
             plateforme);
}

} // namespace rappelune

QTEST_MAIN(rappelune::TestPlateforme)
#include "plateforme_test.moc"
