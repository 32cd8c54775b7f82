#include "echanges/vcard.h"

#include "texte/cp1252.h"
#include "texte/texte.h"
#include "texte/utf8.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace rappelune {

namespace {

constexpr std::size_t pas_progression = std::size_t{1} << 20;

char majuscule(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string en_majuscules(std::string_view s)
{
    std::string r(s);
    for (char& c : r)
        c = majuscule(c);
    return r;
}

bool egal_sans_casse(std::string_view a, std::string_view b)
{
    return a.size() == b.size()
           && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return majuscule(x) == majuscule(y); });
}

std::string_view sans_blancs(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// Quoted-printable: "=XX" is a byte; anything else, a malformed "=" included,
// stands for itself. Soft line breaks were joined while unfolding.
std::string decoder_qp(std::string_view s)
{
    std::string r;
    r.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '=' && i + 2 < s.size()) {
            const auto h = chiffre_hexadecimal(s[i + 1]);
            const auto l = chiffre_hexadecimal(s[i + 2]);
            if (h && l) {
                r += static_cast<char>(*h * 16 + *l);
                i += 2;
                continue;
            }
        }
        r += s[i];
    }
    return r;
}

// ISO-8859-15 differs from Windows-1252 in eight places, where it holds
// letters that Windows-1252 has elsewhere.
std::string depuis_latin9(std::string_view s)
{
    std::string r(s);
    for (char& c : r) {
        switch (static_cast<unsigned char>(c)) {
        case 0xA4: c = '\x80'; break;
        case 0xA6: c = '\x8a'; break;
        case 0xA8: c = '\x9a'; break;
        case 0xB4: c = '\x8e'; break;
        case 0xB8: c = '\x9e'; break;
        case 0xBC: c = '\x8c'; break;
        case 0xBD: c = '\x9c'; break;
        case 0xBE: c = '\x9f'; break;
        default: break;
        }
    }
    return vers_utf8(r);
}

// The value's bytes in UTF-8. Without a character set the file is meant to
// be UTF-8; bytes that are not are read as Windows-1252, which older
// exporters wrote without saying so. ISO-8859-1 is read as Windows-1252 too:
// its 0x80-0x9F controls never stand in a name, and files that claim it
// often hold Windows-1252 there.
std::string en_utf8(std::string valeur, const std::string* jeu)
{
    const std::string nom = jeu ? en_majuscules(*jeu) : std::string();
    if (nom == "WINDOWS-1252" || nom == "CP1252" || nom == "ISO-8859-1" || nom == "LATIN1" || nom == "ISO_8859-1"
        || nom == "ISO8859-1" || nom == "L1")
        return vers_utf8(valeur);
    if (nom == "ISO-8859-15" || nom == "LATIN-9" || nom == "LATIN9" || nom == "ISO8859-15")
        return depuis_latin9(valeur);
    if (utf8_valide(valeur))
        return valeur;
    return vers_utf8(valeur);
}

struct EnTete {
    std::string groupe;
    std::string nom;
    std::vector<ParametreVcard> parametres;
    std::size_t debut_valeur = 0;
};

// Splits a parameter's values at their commas, quotes removed: a type list
// is written both as TYPE=work,voice and as TYPE="work,voice".
std::vector<std::string> valeurs_parametre(std::string_view s)
{
    std::vector<std::string> valeurs(1);
    for (const char c : s) {
        if (c == ',')
            valeurs.emplace_back();
        else if (c != '"')
            valeurs.back() += c;
    }
    return valeurs;
}

// The bare 2.1 parameters that are encodings name their parameter; every
// other one is a type.
ParametreVcard parametre_nu(std::string_view jeton)
{
    std::string valeur = en_majuscules(sans_blancs(jeton));
    if (valeur == "QUOTED-PRINTABLE" || valeur == "BASE64" || valeur == "B" || valeur == "8BIT" || valeur == "7BIT")
        return {"ENCODING", {std::move(valeur)}};
    return {"TYPE", {std::move(valeur)}};
}

// The name, group and parameters up to the first colon outside quotes.
// Nothing for a line without a colon, without a name, or with a broken
// parameter (an unclosed quote, a parameter without a name).
std::optional<EnTete> lire_en_tete(std::string_view ligne)
{
    EnTete e;
    std::size_t i = 0;
    while (i < ligne.size() && ligne[i] != ';' && ligne[i] != ':')
        ++i;
    if (i == ligne.size())
        return std::nullopt;
    const std::string_view nom_complet = sans_blancs(ligne.substr(0, i));
    const std::size_t point = nom_complet.rfind('.');
    if (point != std::string_view::npos) {
        e.groupe = en_majuscules(nom_complet.substr(0, point));
        e.nom = en_majuscules(nom_complet.substr(point + 1));
    } else {
        e.nom = en_majuscules(nom_complet);
    }
    if (e.nom.empty())
        return std::nullopt;
    while (ligne[i] == ';') {
        const std::size_t debut = ++i;
        bool entre_guillemets = false;
        while (i < ligne.size() && (entre_guillemets || (ligne[i] != ';' && ligne[i] != ':'))) {
            if (ligne[i] == '"')
                entre_guillemets = !entre_guillemets;
            ++i;
        }
        if (i == ligne.size())
            return std::nullopt;
        const std::string_view jeton = ligne.substr(debut, i - debut);
        if (sans_blancs(jeton).empty())
            continue;
        const std::size_t egal = jeton.find('=');
        if (egal == std::string_view::npos) {
            e.parametres.push_back(parametre_nu(jeton));
            continue;
        }
        const std::string_view nom = sans_blancs(jeton.substr(0, egal));
        if (nom.empty())
            return std::nullopt;
        e.parametres.push_back({en_majuscules(nom), valeurs_parametre(jeton.substr(egal + 1))});
    }
    e.debut_valeur = i + 1;
    return e;
}

bool a_valeur(const std::vector<ParametreVcard>& parametres, std::string_view nom, std::string_view valeur)
{
    for (const ParametreVcard& p : parametres)
        if (p.nom == nom)
            for (const std::string& v : p.valeurs)
                if (egal_sans_casse(sans_blancs(v), valeur))
                    return true;
    return false;
}

const std::string* premier(const std::vector<ParametreVcard>& parametres, std::string_view nom)
{
    for (const ParametreVcard& p : parametres)
        if (p.nom == nom && !p.valeurs.empty())
            return &p.valeurs.front();
    return nullptr;
}

bool binaire(const EnTete& e)
{
    return e.nom == "PHOTO" || e.nom == "LOGO" || e.nom == "SOUND" || e.nom == "KEY"
           || a_valeur(e.parametres, "ENCODING", "B") || a_valeur(e.parametres, "ENCODING", "BASE64");
}

// The file's physical lines, their ends (CRLF or LF) removed.
class Lignes {
public:
    explicit Lignes(std::string_view octets) : octets_(octets) {}

    bool fin() const { return pos_ >= octets_.size(); }
    std::size_t position() const { return pos_; }
    // Whether the next line continues the one before (begins with a blank).
    bool suite() const { return !fin() && (octets_[pos_] == ' ' || octets_[pos_] == '\t'); }

    std::string_view suivante()
    {
        const char* debut = octets_.data() + pos_;
        const std::size_t reste = octets_.size() - pos_;
        const void* nl = std::memchr(debut, '\n', reste);
        std::size_t longueur = nl ? static_cast<std::size_t>(static_cast<const char*>(nl) - debut) : reste;
        pos_ += nl ? longueur + 1 : longueur;
        // A file whose CRLF went through a text-mode copy ends its lines in
        // CR CR LF: every carriage return before the line feed goes.
        while (longueur > 0 && debut[longueur - 1] == '\r')
            --longueur;
        return {debut, longueur};
    }

private:
    std::string_view octets_;
    std::size_t pos_ = 0;
};

// Appends the next physical line and the lines folded into it, each fold's
// first blank removed: the bytes are joined before any decoding, so that a
// fold inside a UTF-8 sequence does no harm.
void lire_logique(Lignes& lignes, std::string& ligne)
{
    ligne += lignes.suivante();
    while (lignes.suite())
        ligne += lignes.suivante().substr(1);
}

} // namespace

bool ProprieteVcard::a_parametre(std::string_view nom_parametre, std::string_view valeur_parametre) const
{
    return a_valeur(parametres, en_majuscules(nom_parametre), valeur_parametre);
}

const std::string* ProprieteVcard::parametre(std::string_view nom_parametre) const
{
    return premier(parametres, en_majuscules(nom_parametre));
}

bool lire_vcard(std::string_view octets, const std::function<void(CarteVcard&&)>& carte,
                const ProgressionVcard& progression)
{
    if (octets.substr(0, 3) == "\xEF\xBB\xBF")
        octets.remove_prefix(3);
    Lignes lignes(octets);
    std::optional<CarteVcard> courante;
    std::string ligne;
    std::size_t prochaine_progression = pas_progression;
    auto fermer = [&] {
        if (courante)
            carte(std::move(*courante));
        courante.reset();
    };

    while (!lignes.fin()) {
        if (progression && lignes.position() >= prochaine_progression) {
            prochaine_progression = lignes.position() + pas_progression;
            if (!progression(lignes.position()))
                return false;
        }
        ligne.clear();
        lire_logique(lignes, ligne);
        std::optional<EnTete> e = lire_en_tete(ligne);
        if (!e)
            continue;
        // A quoted-printable value goes on past a line ending in "=".
        const bool qp = a_valeur(e->parametres, "ENCODING", "QUOTED-PRINTABLE");
        // A soft break at the very end of the file joins nothing: it goes
        // all the same, so that the value does not depend on what follows.
        while (qp && !ligne.empty() && ligne.back() == '=') {
            ligne.pop_back();
            if (lignes.fin())
                break;
            lire_logique(lignes, ligne);
        }
        const std::string_view valeur = std::string_view(ligne).substr(e->debut_valeur);

        if (e->nom == "BEGIN" && e->groupe.empty() && egal_sans_casse(sans_blancs(valeur), "VCARD")) {
            // A card whose end is missing ends where the next one begins.
            fermer();
            courante.emplace();
            continue;
        }
        if (!courante)
            continue;
        if (e->nom == "END" && e->groupe.empty() && egal_sans_casse(sans_blancs(valeur), "VCARD")) {
            fermer();
            continue;
        }
        ProprieteVcard p;
        if (!binaire(*e)) {
            std::string brute = qp ? decoder_qp(valeur) : std::string(valeur);
            p.valeur = en_utf8(std::move(brute), premier(e->parametres, "CHARSET"));
        }
        p.groupe = std::move(e->groupe);
        p.nom = std::move(e->nom);
        p.parametres = std::move(e->parametres);
        courante->proprietes.push_back(std::move(p));
    }
    fermer();
    return true;
}

std::vector<std::string> composantes_vcard(std::string_view valeur)
{
    std::vector<std::string> composantes(1);
    for (std::size_t i = 0; i < valeur.size(); ++i) {
        const char c = valeur[i];
        if (c == '\\' && i + 1 < valeur.size()) {
            const char s = valeur[++i];
            composantes.back() += s == 'n' || s == 'N' ? '\n' : s;
        } else if (c == ';') {
            composantes.emplace_back();
        } else {
            composantes.back() += c;
        }
    }
    return composantes;
}

std::string texte_vcard(std::string_view valeur)
{
    std::string r;
    r.reserve(valeur.size());
    for (std::size_t i = 0; i < valeur.size(); ++i) {
        if (valeur[i] == '\\' && i + 1 < valeur.size()) {
            const char s = valeur[++i];
            r += s == 'n' || s == 'N' ? '\n' : s;
        } else {
            r += valeur[i];
        }
    }
    return r;
}

} // namespace rappelune
