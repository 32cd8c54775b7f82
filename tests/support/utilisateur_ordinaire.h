#pragma once

#ifndef _WIN32

#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <vector>

#include <grp.h>
#include <unistd.h>

// For the time of a scope, the tests act as the ordinary user "nobody" when
// they run as root, for whom file modes do not count; run by an ordinary user
// they act as that user. Files a test wants that user to own are given with
// donner().
class UtilisateurOrdinaire {
public:
    static constexpr uid_t personne = 65534;

    static bool root() { return ::geteuid() == 0; }

    // Makes a file or folder the ordinary user's (only root can).
    static void donner(const std::filesystem::path& chemin)
    {
        if (root() && ::chown(chemin.c_str(), personne, personne) != 0)
            throw std::filesystem::filesystem_error("chown", chemin, std::error_code(errno, std::generic_category()));
    }

    UtilisateurOrdinaire()
    {
        if (!root())
            return;
        groupes_.resize(static_cast<std::size_t>(::getgroups(0, nullptr)));
        groupes_.resize(static_cast<std::size_t>(::getgroups(static_cast<int>(groupes_.size()), groupes_.data())));
        if (::setgroups(0, nullptr) != 0 || ::setegid(personne) != 0 || ::seteuid(personne) != 0)
            throw std::runtime_error("cannot act as nobody");
        change_ = true;
    }
    ~UtilisateurOrdinaire()
    {
        if (!change_)
            return;
        // Back to root: it cannot fail, the saved user id is still root's.
        [[maybe_unused]] const int u = ::seteuid(0);
        [[maybe_unused]] const int g = ::setegid(0);
        [[maybe_unused]] const int s = ::setgroups(groupes_.size(), groupes_.data());
    }
    UtilisateurOrdinaire(const UtilisateurOrdinaire&) = delete;
    UtilisateurOrdinaire& operator=(const UtilisateurOrdinaire&) = delete;

private:
    bool change_ = false;
    std::vector<gid_t> groupes_;
};

#endif
