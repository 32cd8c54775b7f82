#pragma once

#include "carnet/carnet.h"

#include <string>
#include <unordered_set>

namespace rappelune {

// Two entries are the same occasion when they are of the same person
// (personne.h), with the same day and month and the same reason (trimmed). Entries brought in from elsewhere are held
// against the book by this rule, so that nobody is added twice.
bool meme_occasion(const Ligne& a, const Ligne& b);

// The occasions of a book and of the entries added to it since, to tell
// quickly whether an entry is one of them.
class Doublons {
public:
    explicit Doublons(const Carnet& carnet);

    bool contient(const Ligne& entree) const;
    // Adds an entry's occasion; false when it was already there.
    bool ajouter(const Ligne& entree);

private:
    std::unordered_set<std::string> cles_;
};

} // namespace rappelune
