#pragma once

#include <QObject>

namespace rappelune {

// The program asked from outside to end cleanly. On Windows the installer
// and the uninstaller must replace or remove rappelune.exe, which Windows
// keeps locked while a copy runs: they post the registered window message
// "Rappelune.Quitter" (the name installateur/rappelune.nsi.in uses) to every
// top-level window of the session, and each copy that gets it ends as a
// close of its window would. A hidden top-level window of this object's own
// receives it, whatever Qt platform the program runs on. Elsewhere nothing
// asks: a package manager replaces a running program's file without harm.
class FinDemandee : public QObject {
    Q_OBJECT
public:
    explicit FinDemandee(QObject* parent = nullptr);
    ~FinDemandee() override;

    // The registered message's name.
    static const wchar_t* nom_message();

signals:
    void demandee();

private:
    // The hidden window, on Windows.
    void* fenetre_ = nullptr;
};

} // namespace rappelune
