#include "stockage/fusion.h"

namespace rappelune {

BilanFusion fusionner(const Carnet& base, Carnet& local, const Carnet& distant, int suivie)
{
    (void)base;
    (void)local;
    (void)distant;
    BilanFusion bilan;
    bilan.suivie = suivie;
    return bilan;
}

bool memes_entrees(const Carnet& a, const Carnet& b)
{
    (void)a;
    (void)b;
    return true;
}

} // namespace rappelune
