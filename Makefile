# Quick start: `make run` and `make test` on Debian 12. Both install what is
# missing (as root with apt-get; otherwise they print the line to run).

# What building and running the program need: compiler and build tools (with
# dpkg-buildflags, whose hardening flags the optimised build takes), Qt with
# its Wayland plugin, xcb (which the program speaks to on X11), the font its
# windows are drawn in, and the opener of the notices' mail links.
PACKAGES_RUN := cmake ninja-build g++ pkg-config dpkg-dev qt6-base-dev libxcb1-dev qt6-wayland fonts-wine xdg-utils
# What making the Debian package adds.
PACKAGES_DEB := file
# What the tests, the benchmarks and the fuzz targets add.
PACKAGES_TEST := clang clang-format libclang-rt-14-dev libgtest-dev libbenchmark-dev \
            appstream desktop-file-utils lintian devscripts man-db bash-completion \
            xvfb xauth openbox trayer xdotool wmctrl imagemagick x11-utils x11-xserver-utils \
            mutter xwayland weston \
            dbus at-spi2-core python3 python3-pyatspi python3-gi faketime orca \
            g++-mingw-w64-x86-64-posix googletest wine64 \
            qt6-base-dev-tools nsis \
            python3-icalendar libical-dev syncthing
PACKAGES := $(PACKAGES_RUN) $(PACKAGES_DEB) $(PACKAGES_TEST)

.PHONY: deps deps-run deps-deb test windows run deb bench fuzz format clean

# $(call installer,PACKAGE...): installs those that are missing.
define installer
@missing=""; \
for p in $(1); do \
  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
done; \
if [ -n "$$missing" ]; then \
  if [ "$$(id -u)" = 0 ]; then \
    echo "Installing:$$missing"; \
    apt-get update -q && DEBIAN_FRONTEND=noninteractive apt-get install -y -q $$missing; \
  else \
    echo "Missing packages. Run:"; echo "  sudo apt-get install -y$$missing"; exit 1; \
  fi; \
fi
endef

deps:
	$(call installer,$(PACKAGES))

deps-run:
	$(call installer,$(PACKAGES_RUN))

deps-deb:
	$(call installer,$(PACKAGES_RUN) $(PACKAGES_DEB))

# The fuzz targets and the Windows build run first, so that the summary of
# the whole Linux suite closes the output.
test: deps
	$(MAKE) fuzz FUZZ_SECONDS=30
	$(MAKE) windows
	cmake --preset dev
	cmake --build --preset dev
	ctest --preset dev

# The program and its tests built for Windows x86_64 and run under Wine, in a
# prefix of their own under build/windows (set up once, about 700 MB). Qt for
# Windows is built first, once per machine, into the user's cache (about half
# an hour of two cores).
windows: deps
	sh cmake/qt-windows.sh
	cmake --preset windows
	cmake --build --preset windows
	ctest --preset windows

run: deps-run
	cmake --preset release
	cmake --build --preset release
	exec build/release/app/rappelune

# The release build's Debian package: build/deb/rappelune_<version>_<arch>.deb.
deb: deps-deb
	cmake --workflow --preset deb

bench: deps
	cmake --preset bench
	cmake --build --preset bench
	@for b in build/bench/bench/bench_*; do \
	  if [ -x "$$b" ]; then "$$b" || exit 1; fi; \
	done

FUZZ_SECONDS ?= 60
# The targets write and fsync small files on every run: a memory-backed
# temporary folder keeps them fast.
fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz
	@tmp=/dev/shm; [ -d "$$tmp" ] && [ -w "$$tmp" ] || tmp=$${TMPDIR:-/tmp}; \
	for f in build/fuzz/fuzz/fuzz_*; do \
	  [ -x "$$f" ] || continue; \
	  name=$$(basename $$f); mkdir -p build/fuzz/corpus/$$name build/fuzz/trouvailles/$$name; \
	  TMPDIR=$$tmp $$f -max_total_time=$(FUZZ_SECONDS) -artifact_prefix=build/fuzz/trouvailles/$$name/ \
	    build/fuzz/corpus/$$name fuzz/corpus/$$name || exit 1; \
	done

# Lays out the program's sources as .clang-format says; a test fails while
# one is not.
format:
	cmake -DSOURCES="$(CURDIR)" -DCLANG_FORMAT="$$(command -v clang-format-14 || command -v clang-format)" -DCORRIGER=ON \
	  -P cmake/format.cmake

clean:
	rm -rf build
