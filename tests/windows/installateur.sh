#!/bin/sh
# The Windows installer, silent, under Wine, in a prefix of its own: per user
# it needs no administrator; an update over a running copy ends it cleanly,
# replaces the program and starts it again; an older version does not go
# over a newer one; the uninstaller ends the running copy and takes the
# program, its shortcut, its registration and the start at login away. For
# all users it installs into Program Files, and an update there starts the
# program again through the desktop's shell. The user's book is never
# touched.
#
#   installateur.sh WINE.SH PREFIX SETUP.EXE VERSION LATER_SETUP.EXE LATER_VERSION PROGRAM.EXE
#
# PROGRAM.EXE is the program both installers carry.
set -eu

wine_sh=$1
prefixe=$2
installateur=$3
version=$4
suivant=$5
version_suivante=$6
programme=$7
ici=$(cd "$(dirname "$0")" && pwd)

echec() {
    echo "FAILED: $*" >&2
    exit 1
}
wine() { "$wine_sh" "$prefixe" "$@"; }
# A Windows path of drive C: as this machine sees it. Each Wine program
# takes a second or more on a busy machine: these take none.
unix() { printf '%s/drive_c%s\n' "$prefixe" "$(printf '%s' "${1#?:}" | tr '\\' '/')"; }
cle_existe() { wine reg query "$1" >/dev/null 2>&1; }
valeur() { wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$2 *REG_[A-Z_]* *//p"; }
# The running copies of the program in this prefix, by process id. Wine has
# no tasklist that writes to a pipe; its processes carry the Windows command
# line as theirs, and the prefix in their environment.
copies() {
    for ligne in $(grep -lai 'rappelune\.exe' /proc/[0-9]*/cmdline 2>/dev/null); do
        p=${ligne%/cmdline}
        if { tr '\0' '\n' <"$p/environ"; } 2>/dev/null | grep -qxF "WINEPREFIX=$prefixe"; then
            echo "${p#/proc/}"
        fi
    done
}
# attendre DESCRIPTION COMMAND...: COMMAND succeeds within 60 seconds.
attendre() {
    description=$1
    shift
    i=0
    until "$@"; do
        [ $i -lt 240 ] || echec "waited in vain for $description"
        sleep 0.25
        i=$((i + 1))
    done
}
absent() { [ ! -e "$1" ]; }
aucune_copie() { [ -z "$(copies)" ]; }
# A copy other than the one whose id is $1.
autre_copie() { [ -n "$(copies | grep -vx "$1")" ]; }

# One Wine server for the whole test, ended with it and with whatever it
# started; on Wine's null display driver, on which the program runs on its
# own platform, windows and all, without a display.
wine --demarrer
trap 'wine --arreter' EXIT

variables=$(wine cmd /c 'echo %LOCALAPPDATA%&echo %USERPROFILE%&echo %APPDATA%' | tr -d '\r')
locale=$(printf '%s\n' "$variables" | sed -n 1p)
profil=$(unix "$(printf '%s\n' "$variables" | sed -n 2p)")
appdata=$(printf '%s\n' "$variables" | sed -n 3p)
dossier_utilisateur="$locale\\Programs\\Rappelune"
dossier=$(unix "$dossier_utilisateur")
raccourci=$(unix "$appdata\\Microsoft\\Windows\\Start Menu\\Programs\\Rappelune.lnk")
dossier_tous=$(unix 'C:\Program Files\Rappelune')
raccourci_tous=$(unix 'C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Rappelune.lnk')
desinstallation='Software\Microsoft\Windows\CurrentVersion\Uninstall\Rappelune'
cle="HKCU\\$desinstallation"
cle_tous="HKLM\\$desinstallation"
run='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
donnees=$(unix "$appdata\\Rappelune")
carnet="$donnees/dates.txt"

# Whatever an earlier run left.
for c in "$cle" "$cle_tous"; do
    wine reg delete "$c" /f >/dev/null 2>&1 || true
done
wine reg delete "$run" /v Rappelune /f >/dev/null 2>&1 || true
rm -rf "$dossier" "$raccourci" "$dossier_tous" "$raccourci_tous" "$donnees" "$profil"/rappelune-*.lock

# Per user, silently: no administrator's place or key.
wine "$installateur" /S || echec "the installer exited with $?"
[ -f "$dossier/rappelune.exe" ] || echec "no $dossier/rappelune.exe"
[ -f "$dossier/desinstaller.exe" ] || echec "no uninstaller"
[ -f "$raccourci" ] || echec "no Start menu shortcut $raccourci"
[ "$(valeur "$cle" DisplayName)" = Rappelune ] || echec "not in the user's installed programs"
[ "$(valeur "$cle" DisplayVersion)" = "$version" ] || echec "DisplayVersion is '$(valeur "$cle" DisplayVersion)'"
valeur "$cle" UninstallString | grep -q 'desinstaller.exe' || echec "no UninstallString"
! cle_existe "$cle_tous" || echec "a per-user install wrote $cle_tous"
[ ! -e "$dossier_tous" ] || echec "a per-user install wrote $dossier_tous"
[ ! -e "$raccourci_tous" ] || echec "a per-user install wrote the shortcut of all users"

# The installed program answers, its output redirected to a file.
sortie=$(wine "$dossier_utilisateur\\rappelune.exe" --version | tr -d '\r') ||
    echec "rappelune.exe --version exited with $?"
[ "$sortie" = "Rappelune $version" ] || echec "rappelune.exe --version printed '$sortie'"

# The user's book, the start at login the program sets up, and an installed
# program told apart from the one the update brings: a PE file runs with
# bytes after its end.
mkdir -p "$donnees"
PYTHONPATH="$ici/../desktop" /usr/bin/python3 -c '
import sys, fiche
entree = fiche.entree("Marie", "Durand", "marie.durand@example.org", "", "", "5", 3, "Envoyer un E-mail",
                      "Le jour même", "Anniversaire")
sys.stdout.buffer.write(fiche.fiche(entree))' >"$carnet"
cp "$carnet" "$donnees.avant"
trap 'wine --arreter; rm -f "$donnees.avant"' EXIT
wine reg add "$run" /v Rappelune /d "\"$dossier_utilisateur\\rappelune.exe\"" /f >/dev/null
printf 'ancien' >>"$dossier/rappelune.exe"

# The program runs: its lock, taken once it listens for the installer's
# request, says so.
wine "$dossier_utilisateur\\rappelune.exe" >/dev/null 2>&1 &
verrouille() { ls "$profil"/rappelune-*.lock >/dev/null 2>&1; }
attendre "the program's lock file" verrouille
premiere=$(copies)
[ -n "$premiere" ] || echec "the program is not running"

# An update while it runs: the new program in place, running again, the
# folder and the start at login kept, the book as it was.
wine "$suivant" /S || echec "the update exited with $?"
cmp -s "$dossier/rappelune.exe" "$programme" || echec "the update left the old rappelune.exe"
[ "$(valeur "$cle" DisplayVersion)" = "$version_suivante" ] || echec "DisplayVersion is not $version_suivante"
[ "$(valeur "$cle" InstallLocation)" = "$dossier_utilisateur" ] || echec "the update moved the program"
[ "$(valeur "$run" Rappelune)" = "\"$dossier_utilisateur\\rappelune.exe\"" ] || echec "the start at login changed"
attendre "the program started again" autre_copie "$premiere"
cmp -s "$carnet" "$donnees.avant" || echec "the update touched the book"
apres=$(copies)

# An older version over it, silently: refused, and nothing changes.
if wine "$installateur" /S; then
    echec "version $version went over version $version_suivante"
fi
[ "$(valeur "$cle" DisplayVersion)" = "$version_suivante" ] || echec "the refused install changed DisplayVersion"
cmp -s "$dossier/rappelune.exe" "$programme" || echec "the refused install changed rappelune.exe"
[ "$(copies)" = "$apres" ] || echec "the refused install touched the running program"

# Uninstalled while it runs: it ends cleanly, leaving no lock behind, and
# everything but the book goes. The uninstaller copies itself aside and
# returns at once: its work is waited for.
verrouille || echec "the program started again holds no lock"
wine "$dossier/desinstaller.exe" /S || echec "the uninstaller exited with $?"
attendre "the program's folder gone" absent "$dossier"
attendre "the program ended" aucune_copie
! verrouille || echec "the program was ended by force: $(ls "$profil"/rappelune-*.lock)"
[ ! -e "$raccourci" ] || echec "the Start menu shortcut is still there"
! cle_existe "$cle" || echec "still in the installed programs"
[ -z "$(valeur "$run" Rappelune)" ] || echec "the start at login is still there"
cmp -s "$carnet" "$donnees.avant" || echec "the uninstall touched the book"

# For all users: Program Files, HKLM and the Start menu of every user.
wine "$installateur" /S /ALLUSERS || echec "the install for all users exited with $?"
[ -f "$dossier_tous/rappelune.exe" ] || echec "no $dossier_tous/rappelune.exe"
[ -f "$raccourci_tous" ] || echec "no Start menu shortcut for all users"
[ "$(valeur "$cle_tous" InstallLocation)" = 'C:\Program Files\Rappelune' ] || echec "not in $cle_tous"
! cle_existe "$cle" || echec "an install for all users wrote $cle"
[ ! -e "$dossier" ] || echec "an install for all users wrote $dossier"

# Updated there without a switch while the program runs, it starts the
# program again through the desktop's shell.
printf 'ancien' >>"$dossier_tous/rappelune.exe"
wine 'C:\Program Files\Rappelune\rappelune.exe' >/dev/null 2>&1 &
attendre "the program's lock file" verrouille
premiere=$(copies)
wine "$suivant" /S || echec "the update for all users exited with $?"
cmp -s "$dossier_tous/rappelune.exe" "$programme" || echec "the update for all users left the old rappelune.exe"
[ "$(valeur "$cle_tous" DisplayVersion)" = "$version_suivante" ] || echec "the update did not go to all users"
! cle_existe "$cle" || echec "the update for all users wrote $cle"
attendre "the program started again by the shell" autre_copie "$premiere"

wine "$dossier_tous/desinstaller.exe" /S || echec "the uninstaller for all users exited with $?"
attendre "the folder of all users gone" absent "$dossier_tous"
attendre "the program ended" aucune_copie
[ ! -e "$raccourci_tous" ] || echec "the Start menu shortcut of all users is still there"
! cle_existe "$cle_tous" || echec "still in the programs installed for all users"
cmp -s "$carnet" "$donnees.avant" || echec "the book was touched"
rm -rf "$donnees"
echo "installer: per user, updated and uninstalled while running, older refused, for all users"
