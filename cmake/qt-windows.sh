#!/bin/sh
# Builds Qt for Windows x86_64 once per machine, from Debian's own source of
# the Qt the Linux build uses, and prints the folder it is installed in.
#
#   qt-windows.sh            build it if it is not there yet, print its prefix
#   qt-windows.sh --prefixe  only print where it is or would be
#
# Debian packages no Qt for MinGW, but its qtbase source cross-builds against
# the Linux host tools (moc, uic, rcc) of qt6-base-dev-tools. The result is a
# static release build of what the program uses (Core, Gui, Widgets, Network,
# Test and the windows and offscreen platforms), kept in the user's cache,
# outside any clone, keyed by version: about 40 minutes of two idle cores, once.
#
# The machine's own apt set-up is left untouched: the source comes through a
# private configuration that adds source entries to the sources it already
# has. A build that fails or is cut short leaves nothing a later run would
# take as done: the prefix counts only once its mark is written, last.
set -eu

ici=$(cd "$(dirname "$0")" && pwd)
version_debian=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)
version=${version_debian%%+*}
version=${version%%-*}
cache=${XDG_CACHE_HOME:-$HOME/.cache}/rappelune
prefixe=$cache/qt-$version-mingw64
marque=$prefixe/.rappelune-complet

if [ "${1-}" = --prefixe ]; then
    echo "$prefixe"
    exit 0
fi

if [ -e "$marque" ] && [ "$(cat "$marque")" = "$version_debian" ]; then
    echo "$prefixe"
    exit 0
fi

mkdir -p "$cache"
# One build at a time: a second caller waits for the first and takes its
# result.
exec 9>"$prefixe.verrou"
flock 9
if [ -e "$marque" ] && [ "$(cat "$marque")" = "$version_debian" ]; then
    echo "$prefixe"
    exit 0
fi

travail=$cache/qt-$version-mingw64.travail
rm -rf "$prefixe" "$travail"
mkdir -p "$travail"
echo "qt-windows.sh: building Qt $version for Windows into $prefixe (once, about 40 minutes)" >&2

# Debian's source, through apt configuration of our own: the machine's
# sources, with their source entries, read into lists of our own.
apt=$travail/apt
mkdir -p "$apt/sources.list.d" "$apt/lists/partial" "$apt/archives/partial"
for f in /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] || continue
    sed 's/^Types:.*/Types: deb deb-src/' "$f" >"$apt/sources.list.d/$(basename "$f")"
done
if [ -s /etc/apt/sources.list ]; then
    grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' >"$apt/sources.list" || true
fi
: >>"$apt/sources.list"
set -- -o Dir::Etc::SourceList="$apt/sources.list" \
    -o Dir::Etc::SourceParts="$apt/sources.list.d" \
    -o Dir::State::Lists="$apt/lists" \
    -o Dir::Cache::Archives="$apt/archives"
apt-get "$@" -q update >"$travail/apt.log" 2>&1 || {
    cat "$travail/apt.log" >&2
    exit 1
}
(cd "$travail" && apt-get "$@" -q source "qt6-base=$version_debian") >>"$travail/apt.log" 2>&1 || {
    cat "$travail/apt.log" >&2
    exit 1
}
sources=$(find "$travail" -maxdepth 1 -type d -name 'qt6-base-*' | head -n 1)
[ -n "$sources" ] || {
    echo "qt-windows.sh: no qt6-base source unpacked in $travail" >&2
    exit 1
}

# Qt 6.4's windows platform asks its dynamic OpenGL for software rendering
# even when OpenGL is left out, which does not compile: without OpenGL the
# answer is no.
sed -i '/^static inline bool isSoftwareGl()/,/^}/ s/^#if QT_CONFIG(dynamicgl)$/#if QT_CONFIG(dynamicgl) \&\& QT_CONFIG(opengl)/' \
    "$sources/src/plugins/platforms/windows/qwindowswindow.cpp"
grep -q 'QT_CONFIG(dynamicgl) && QT_CONFIG(opengl)' "$sources/src/plugins/platforms/windows/qwindowswindow.cpp" || {
    echo "qt-windows.sh: the windows platform's OpenGL test is not where it was; see the script" >&2
    exit 1
}

# The toolchain goes with the prefix: Qt's own toolchain file names it by its
# path, and the cache outlives the clone it was built from.
mkdir -p "$prefixe/rappelune"
cp "$ici/mingw-w64-x86_64.cmake" "$ici/wine.sh" "$prefixe/rappelune/"

# What the program does not use is left out, to build less. Debian's source
# lacks the tablet and Direct2D 1.1 headers MinGW would need; Direct2D itself
# stays, as the windows platform's font database needs its DirectWrite part.
cmake -S "$sources" -B "$travail/construction" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$prefixe/rappelune/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefixe" \
    -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DBUILD_SHARED_LIBS=OFF \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DFEATURE_pkg_config=OFF \
    -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_opengl=OFF -DFEATURE_openssl=OFF \
    -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF \
    -DFEATURE_tabletevent=OFF -DFEATURE_direct2d1_1=OFF \
    -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_png=OFF \
    -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF \
    >"$travail/configuration.log" 2>&1 || {
    tail -n 60 "$travail/configuration.log" >&2
    exit 1
}
cmake --build "$travail/construction" >"$travail/construction.log" 2>&1 || {
    grep -B 5 -A 20 'FAILED' "$travail/construction.log" | head -n 80 >&2
    exit 1
}
cmake --install "$travail/construction" >"$travail/installation.log" 2>&1 || {
    tail -n 40 "$travail/installation.log" >&2
    exit 1
}

rm -rf "$travail"
echo "$version_debian" >"$marque"
echo "$prefixe"
