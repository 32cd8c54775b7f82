#include "ligne_commande.h"
#include "console.h"

#include "chemin_qt.h"
#include "commande_fete.h"
#include "commande_prochains.h"
#include "exportation.h"
#include "rappels/liste_prochaines.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

namespace rappelune {

namespace {

void ecrire(std::FILE* flux, const QString& texte)
{
    std::fputs(octets_sortie(texte).constData(), flux);
    std::fflush(flux);
}

// Qt's own help and version options are described in English; these say the
// same in the program's language, under the same names. Each text, and those
// of the arguments below, opens its entry in the manual page
// (paquet/rappelune.1.in): the package's tests hold the two to the letter.
struct Options {
    QCommandLineOption aide{{QStringLiteral("h"), QStringLiteral("help")},
                            QStringLiteral("Affiche cette aide et s'arr\u00eate.")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               QStringLiteral("Affiche la version et s'arr\u00eate.")};
    QCommandLineOption fete{QStringLiteral("fete"),
                            QStringLiteral("Affiche les jours de f\u00eate du pr\u00e9nom et s'arr\u00eate."),
                            QStringLiteral("PRENOM")};
    QCommandLineOption exporter{
        QStringLiteral("exporter"),
        QStringLiteral("\u00c9crit le carnet dans un fichier d'agenda iCalendar et s'arr\u00eate."),
        QStringLiteral("FICHIER")};
    QCommandLineOption prochains{QStringLiteral("prochains"),
                                 QStringLiteral("\u00c9crit les dates du carnet des JOURS prochains jours (30 par "
                                                "d\u00e9faut, de 0 \u00e0 366), une par ligne : la date, le "
                                                "d\u00e9lai et l'occasion, s\u00e9par\u00e9s par des tabulations.")};
    QCommandLineOption importer{QStringLiteral("importer"),
                                QStringLiteral("Importe les anniversaires des contacts d'un fichier vCard."),
                                QStringLiteral("FICHIER")};
    QCommandLineOption dossier{QStringLiteral("dossier"),
                               QStringLiteral("Utilise pour cette fois le carnet du DOSSIER, qui doit exister, "
                                              "au lieu de celui choisi dans les options."),
                               QStringLiteral("DOSSIER")};
};

constexpr int jours_prochains_par_defaut = 30;

} // namespace

Demande lire_ligne_commande(const QStringList& arguments)
{
    QCommandLineParser analyseur;
    analyseur.setApplicationDescription(
        QStringLiteral("Rappelune rappelle les anniversaires et les f\u00eates de votre carnet."));
    const Options options;
    analyseur.addOptions({options.aide, options.version, options.fete, options.exporter, options.prochains,
                          options.importer, options.dossier});
    analyseur.addPositionalArgument(QStringLiteral("JOURS"), QStringLiteral("Avec --prochains : le nombre de jours."),
                                    QStringLiteral("[JOURS]"));
    analyseur.addPositionalArgument(QStringLiteral("FICHIER"),
                                    QStringLiteral("Sans --prochains : un fichier vCard \u00e0 importer."),
                                    QStringLiteral("[FICHIER]"));

    if (!analyseur.parse(arguments)) {
        ecrire(stderr, analyseur.errorText() + QLatin1Char('\n') + analyseur.helpText());
        return {2};
    }
    if (analyseur.isSet(options.aide)) {
        ecrire(stdout, analyseur.helpText());
        return {0};
    }
    if (analyseur.isSet(options.version)) {
        ecrire(stdout, QCoreApplication::applicationName() + QLatin1Char(' ') + QCoreApplication::applicationVersion()
                           + QLatin1Char('\n'));
        return {0};
    }
    // A folder that is not there is refused, not made: a mistyped name must
    // not start an empty book beside the real one.
    QString dossier;
    if (analyseur.isSet(options.dossier)) {
        const QFileInfo infos(analyseur.value(options.dossier));
        if (analyseur.value(options.dossier).isEmpty() || !infos.isDir()) {
            ecrire(stderr, QStringLiteral("Dossier introuvable : %1\n").arg(analyseur.value(options.dossier))
                               + analyseur.helpText());
            return {2};
        }
        dossier = infos.absoluteFilePath();
    }
    if (analyseur.isSet(options.prochains)) {
        const QStringList jours = analyseur.positionalArguments();
        std::optional<int> nb_jours = jours_prochains_par_defaut;
        if (jours.size() > 1)
            nb_jours = std::nullopt;
        else if (jours.size() == 1)
            nb_jours = jours_demandes(jours.front().toStdString());
        if (!nb_jours) {
            ecrire(stderr, QStringLiteral("Nombre de jours incorrect : %1\n").arg(jours.join(QLatin1Char(' ')))
                               + analyseur.helpText());
            return {2};
        }
        return {prochains_en_console(*nb_jours, en_chemin(dossier))};
    }
    QStringList fichiers = analyseur.positionalArguments();
    if (analyseur.isSet(options.importer))
        fichiers.prepend(analyseur.value(options.importer));
    // The feast days are printed and the program ends: a file to import
    // beside them would be silently dropped.
    const qsizetype permis = analyseur.isSet(options.fete) ? 0 : 1;
    if (fichiers.size() > permis) {
        ecrire(stderr, QStringLiteral("Argument inattendu : %1\n").arg(fichiers.at(permis)) + analyseur.helpText());
        return {2};
    }
    if (analyseur.isSet(options.fete))
        return {commande_fete(analyseur.value(options.fete), stdout)};
    if (analyseur.isSet(options.exporter))
        return {exporter_en_ligne(analyseur.value(options.exporter), en_chemin(QCoreApplication::applicationDirPath()),
                                  en_chemin(dossier))};
    Demande demande;
    demande.dossier = dossier;
    if (!fichiers.isEmpty())
        demande.a_importer = QFileInfo(fichiers.first()).absoluteFilePath();
    return demande;
}

} // namespace rappelune
