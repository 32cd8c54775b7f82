# Quick start: `make run` and `make test` on Debian 12. Both install what is
# missing (as root with apt-get; otherwise they print the line to run).

PACKAGES := cmake ninja-build g++ clang clang-format libclang-rt-14-dev libgtest-dev libbenchmark-dev \
            qt6-base-dev fonts-wine appstream \
            qt6-wayland desktop-file-utils \
            xvfb xauth openbox trayer xdotool wmctrl imagemagick x11-utils x11-xserver-utils \
            mutter xwayland weston \
            dbus at-spi2-core python3 python3-pyatspi python3-gi faketime xdg-utils \
            g++-mingw-w64-x86-64-posix googletest wine64 \
            python3-icalendar libical-dev pkg-config

.PHONY: deps test windows run bench fuzz format clean

deps:
	@missing=""; \
	for p in $(PACKAGES); do \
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

# The fuzz targets and the Windows build run first, so that the summary of
# the whole Linux suite closes the output.
test: deps
	$(MAKE) fuzz FUZZ_SECONDS=30
	$(MAKE) windows
	cmake --preset dev
	cmake --build --preset dev
	ctest --preset dev

# The core and its tests built for Windows x86_64 and run under Wine, in a
# prefix of their own under build/windows (set up once, about 700 MB).
windows: deps
	cmake --preset windows
	cmake --build --preset windows
	ctest --preset windows

run: deps
	cmake --preset release
	cmake --build --preset release
	exec build/release/app/rappelune

bench: deps
	cmake --preset release
	cmake --build --preset release
	@for b in build/release/bench/bench_*; do \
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
