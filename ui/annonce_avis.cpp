#include "annonce_avis.h"

#include "avis.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QSystemTrayIcon>

namespace rappelune {

namespace {

// A notice as assistive tools see it: a notification whose name is its
// text (FenetreAvis sets it). No description: the text is said once.
class AvisAccessible : public QAccessibleWidget {
public:
    explicit AvisAccessible(QWidget* avis) : QAccessibleWidget(avis, QAccessible::Notification) {}
};

QAccessibleInterface* interface_avis(const QString& classe, QObject* objet)
{
    // Asked for each class of the object's hierarchy, most derived first.
    if (classe == QLatin1String(FenetreAvis::staticMetaObject.className()))
        if (auto* avis = qobject_cast<FenetreAvis*>(objet))
            return new AvisAccessible(avis);
    return nullptr;
}

} // namespace

void installer_role_avis()
{
    static const bool installe = [] {
        QAccessible::installFactory(&interface_avis);
        return true;
    }();
    (void)installe;
}

bool annoncer_au_systeme(QSystemTrayIcon* icone, const QString& texte)
{
#ifdef Q_OS_WIN
    if (icone && icone->isVisible() && QAccessible::isActive()) {
        icone->showMessage(QStringLiteral("Rappelune"), texte, QSystemTrayIcon::Information);
        return true;
    }
#else
    (void)icone;
    (void)texte;
#endif
    return false;
}

} // namespace rappelune
