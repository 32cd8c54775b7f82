#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <system_error>

// A fresh folder under the system's temporary folder, removed with its
// content at the end of the test.
class DossierTemporaire {
public:
    DossierTemporaire()
    {
        // A random name, taken only if nobody has it yet: create_directory
        // says whether it made the folder, so two tests never share one.
        std::random_device alea;
        do {
            chemin_ = std::filesystem::temp_directory_path() / ("rappelune-" + std::to_string(alea()));
        } while (!std::filesystem::create_directory(chemin_));
    }
    ~DossierTemporaire()
    {
        namespace fs = std::filesystem;
        // Windows deletes no read-only file: the marks go first.
        std::error_code e;
        for (fs::recursive_directory_iterator f(chemin_, e), fin; !e && f != fin; f.increment(e)) {
            std::error_code ignore;
            if (!f->is_symlink(ignore))
                fs::permissions(f->path(), fs::perms::owner_write, fs::perm_options::add, ignore);
        }
        fs::remove_all(chemin_, e);
    }
    DossierTemporaire(const DossierTemporaire&) = delete;
    DossierTemporaire& operator=(const DossierTemporaire&) = delete;

    const std::filesystem::path& chemin() const { return chemin_; }
    std::filesystem::path operator/(std::string_view nom) const { return chemin_ / nom; }

    void ecrire(std::string_view nom, std::string_view octets) const
    {
        std::ofstream(chemin_ / nom, std::ios::binary).write(octets.data(), static_cast<std::streamsize>(octets.size()));
    }
    std::string lire(std::string_view nom) const
    {
        std::ifstream f(chemin_ / nom, std::ios::binary);
        return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    }

private:
    std::filesystem::path chemin_;
};
