"""The entry file "dates.txt" from outside: records of 364 bytes, ten
length-prefixed Windows-1252 fields each."""

CAPACITES = (4, 60, 60, 60, 30, 30, 30, 20, 20, 40)
TAILLE = sum(c + 1 for c in CAPACITES)
assert TAILLE == 364


def _decalages():
    d, liste = 0, []
    for c in CAPACITES:
        liste.append(d)
        d += 1 + c
    return liste


DECALAGES = _decalages()


def fiche(champs, reste=b""):
    """One record from ten texts. The bytes after each text are taken from
    `reste` (a record of an earlier save, say), else zero, as a writer that
    clears its buffer once per save leaves them."""
    assert len(champs) == 10
    octets = bytearray(reste.ljust(TAILLE, b"\0")[:TAILLE])
    for texte, cap, d in zip(champs, CAPACITES, DECALAGES):
        brut = texte.encode("cp1252") if isinstance(texte, str) else texte
        brut = brut[:cap]
        octets[d] = len(brut)
        octets[d + 1:d + 1 + len(brut)] = brut
    return bytes(octets)


def champs(record):
    """The ten texts of a record (str, decoded from Windows-1252)."""
    return [record[d + 1:d + 1 + min(record[d], cap)].decode("cp1252")
            for cap, d in zip(CAPACITES, DECALAGES)]


def sens(record):
    """The bytes of a record that carry meaning: each length byte and the
    text it covers. Two records are the same entry when these are equal."""
    return b"".join(record[d:d + 1 + min(record[d], cap)] for cap, d in zip(CAPACITES, DECALAGES))


def lire(chemin):
    """The records of a file, as lists of ten texts; the bytes after the
    last whole record are ignored, as the program ignores them."""
    with open(chemin, "rb") as f:
        return lire_octets(f.read())


def lire_octets(octets):
    """The records of a file's bytes, as lire gives them."""
    return [champs(octets[i:i + TAILLE]) for i in range(0, len(octets) - TAILLE + 1, TAILLE)]


def sans_cellules_de_tri(fiches):
    """Records as lists of texts, with the one-space cells that a sort makes
    of the empty cells of the rows it moves taken as empty: the same entries
    whichever rows the sort happened to move."""
    return [["" if c == " " else c for c in f] for f in fiches]


def entree(prenom, nom, email, tel1, tel2, jour, mois, action, quand, raison):
    """The ten cells of an entry as the editor writes them: `jour` as typed,
    `mois` 1 to 12."""
    d = jour.strip()
    cle_jour, jour_montre = ("0" + d, " " + d) if len(d) == 1 else (d, d)
    return [f"{mois:02d}{cle_jour}", prenom, nom, email, tel1, tel2,
            f"{jour_montre} {MOIS[mois - 1]}", action, quand, raison]


MOIS = ("Janvier", "Février", "Mars", "Avril", "Mai", "Juin", "Juillet", "Août",
        "Septembre", "Octobre", "Novembre", "Décembre")
ACTIONS = ("Envoyer un E-mail", "Téléphoner à Tel 1", "Téléphoner à Tel 2", "Autre")
DELAIS = ("Le jour même", "1 jour avant", "2 jours avant", "3 jours avant", "4 jours avant")
RAISONS = ("Anniversaire", "Fête", "Autre")
