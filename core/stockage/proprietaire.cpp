#include "stockage/proprietaire.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace rappelune {

Proprietaire meme_proprietaire([[maybe_unused]] const std::filesystem::path& cible,
                               [[maybe_unused]] const std::filesystem::path& modele)
{
#ifndef _WIN32
    struct stat voulu {};
    struct stat actuel {};
    // A model that is gone has nothing left to keep.
    if (::stat(modele.c_str(), &voulu) != 0 || ::lstat(cible.c_str(), &actuel) != 0)
        return Proprietaire::garde;
    if (actuel.st_uid == voulu.st_uid && actuel.st_gid == voulu.st_gid)
        return Proprietaire::garde;
    if (::lchown(cible.c_str(), voulu.st_uid, voulu.st_gid) == 0)
        return Proprietaire::garde;
    return voulu.st_uid == ::geteuid() ? Proprietaire::refuse_a_soi : Proprietaire::refuse;
#else
    return Proprietaire::garde;
#endif
}

} // namespace rappelune
