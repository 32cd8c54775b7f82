#include "fin_demandee.h"

#include <QMetaObject>

#include <windows.h>

namespace rappelune {

namespace {

constexpr const wchar_t* classe_fenetre = L"RappeluneFinDemandee";

UINT message_fin()
{
    static const UINT message = RegisterWindowMessageW(FinDemandee::nom_message());
    return message;
}

LRESULT CALLBACK procedure(HWND fenetre, UINT message, WPARAM w, LPARAM l)
{
    if (message != 0 && message == message_fin()) {
        auto* objet = reinterpret_cast<FinDemandee*>(GetWindowLongPtrW(fenetre, GWLP_USERDATA));
        // Queued: the end comes from the event loop, not from inside the
        // window procedure, whatever Qt is doing when the message arrives.
        if (objet)
            QMetaObject::invokeMethod(objet, &FinDemandee::demandee, Qt::QueuedConnection);
        return 1;
    }
    return DefWindowProcW(fenetre, message, w, l);
}

} // namespace

FinDemandee::FinDemandee(QObject* parent) : QObject(parent)
{
    const HINSTANCE module = GetModuleHandleW(nullptr);
    WNDCLASSEXW classe{};
    classe.cbSize = sizeof classe;
    classe.lpfnWndProc = procedure;
    classe.hInstance = module;
    classe.lpszClassName = classe_fenetre;
    // A second object of the process finds the class already there.
    RegisterClassExW(&classe);
    // A top-level window, never shown and without a title that a search
    // for the program's windows would find: a message-only one would not
    // get the broadcast.
    HWND fenetre =
        CreateWindowExW(WS_EX_TOOLWINDOW, classe_fenetre, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, module, nullptr);
    if (!fenetre)
        return;
    SetWindowLongPtrW(fenetre, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    // An installer that is not elevated still reaches a copy that is, such
    // as one an older installer started from its last page.
    ChangeWindowMessageFilterEx(fenetre, message_fin(), MSGFLT_ALLOW, nullptr);
    fenetre_ = fenetre;
}

FinDemandee::~FinDemandee()
{
    if (fenetre_)
        DestroyWindow(static_cast<HWND>(fenetre_));
}

const wchar_t* FinDemandee::nom_message() { return L"Rappelune.Quitter"; }

} // namespace rappelune
