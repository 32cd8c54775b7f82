#include "fin_demandee.h"

namespace rappelune {

FinDemandee::FinDemandee(QObject* parent) : QObject(parent) {}

FinDemandee::~FinDemandee() = default;

const wchar_t* FinDemandee::nom_message() { return L"Rappelune.Quitter"; }

} // namespace rappelune
