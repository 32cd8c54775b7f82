#!/bin/sh
# Runs a Windows program under 64-bit Wine, in a prefix of its own and
# without any display, so that it behaves the same on a desktop, over ssh or
# on a build machine, as root or not.
#
#   wine.sh PREFIX PROGRAM [ARGUMENT...]   run PROGRAM, with its exit status
#   wine.sh PREFIX --demarrer              keep one Wine server up for a run
#   wine.sh PREFIX --arreter               end it and its processes
#
# Wine starts its server and system processes at the first program, which
# takes seconds; a test run starts them once and keeps them for the tests.
# With DISPLAY unset, programs of the windows platform have no screen: Qt
# tests run on the offscreen one.
set -eu

prefixe=$1
shift

export WINEPREFIX="$prefixe"
export WINEARCH=win64
export WINEDEBUG=-all
# The first start of a prefix would offer to download Mono and Gecko in a
# dialog; console programs need neither.
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
# Wine hands a Windows program no variable named QT_*, but gives it one named
# WINEQT_* under its name without the prefix.
for variable in $(env | sed -n 's/^\(QT_[A-Za-z0-9_]*\)=.*/\1/p'); do
    eval "export WINE$variable=\"\$$variable\""
done

# Debian keeps the 64-bit loader out of PATH; elsewhere it is wine64 or wine.
premier() {
    for p in "$@"; do
        if [ -x "$p" ]; then echo "$p"; return; fi
        if command -v "$p" >/dev/null 2>&1; then command -v "$p"; return; fi
    done
    echo "wine.sh: none of $* found" >&2
    exit 127
}
wine=$(premier /usr/lib/wine/wine64 wine64 wine)
wineserver=$(premier /usr/lib/wine/wineserver64 wineserver64 wineserver)

# The prefix is set up once, by whichever run comes first; a set-up that was
# interrupted is started again from nothing.
pret="$prefixe/.rappelune-pret"
if [ ! -e "$pret" ]; then
    mkdir -p "$(dirname "$prefixe")"
    (
        flock 9
        if [ ! -e "$pret" ]; then
            rm -rf "$prefixe"
            echo "wine.sh: setting up the Wine prefix $prefixe (once)" >&2
            "$wine" wineboot --init >"$prefixe.log" 2>&1 </dev/null
            "$wineserver" -w
            touch "$pret"
        fi
    ) 9>"$prefixe.verrou"
fi

case "${1-}" in
--demarrer)
    # Without any display Wine makes no window at all, unless its null
    # display driver is chosen, which the desktop reads as the server below
    # starts it: the program hears the installer's request to end through a
    # hidden window of its own.
    "$wine" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f </dev/null >/dev/null 2>&1
    # A server left by an earlier program would end three seconds after it.
    "$wineserver" -k >/dev/null 2>&1 || true
    "$wineserver" -w
    # Kept up until --arreter, whatever the gaps between the tests. With a
    # time limit, the server starts shutting Wine's system processes down
    # once that long has passed without a program of the user's; a test
    # starting in the middle of that ends at once, without a word. A run cut
    # short leaves it up until the next run's --demarrer ends it. Away from
    # the caller's output, which a test runner reads until every holder is
    # gone.
    "$wineserver" -p </dev/null >/dev/null 2>&1
    # A program that does nothing brings up the system processes.
    exec "$wine" cmd /c exit </dev/null >/dev/null 2>&1
    ;;
--arreter)
    "$wineserver" -k >/dev/null 2>&1 || true
    exec "$wineserver" -w
    ;;
*)
    exec "$wine" "$@"
    ;;
esac
