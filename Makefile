# Tolvane: the everyday commands. Each one installs what is missing first.
BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
JOBS       ?= $(shell nproc)
WERROR     := $(if $(CI),ON,OFF)
FUZZ_SECONDS ?= 600

CMAKE_FLAGS = -DCMAKE_BUILD_TYPE=Release -DTOLVANE_WERROR=$(WERROR)

.PHONY: all deps build run test test-sanitized bench fuzz screenshot install clean format format-check \
        deps-windows windows-cli test-windows windows

all: build

deps:
	@bash scripts/install-deps core

build: deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

# The window where there is a display; otherwise the command line over the example.
run: build
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ] && [ -x $(BUILD)/src/ui/tolvane ]; then \
	  $(BUILD)/src/ui/tolvane; \
	else \
	  echo "No display found: running the command line over the example instead."; \
	  echo "On a desktop, 'make run' opens the window (or run $(BUILD)/src/ui/tolvane)."; \
	  echo; \
	  $(BUILD)/src/cli/tolvane-cli examples/garden_pea.txt -n 100 --expected; \
	fi

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitized: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVANE_WERROR=$(WERROR) \
	  -DTOLVANE_SANITIZE=address,undefined -DTOLVANE_BUILD_BENCH=OFF
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(JOBS)

# The libFuzzer target (clang), bounded by FUZZ_SECONDS (600 by default); crash files in $(FUZZ_BUILD)/crashes.
fuzz: deps
	fuzz/run_fuzz $(FUZZ_BUILD) $(FUZZ_SECONDS) $(JOBS)

bench: build
	@for b in $(BUILD)/bench/tolvane_bench*; do [ -x "$$b" ] && "$$b"; done

screenshot: build
	cmake --build $(BUILD) --target screenshots
	@echo "Pictures of the window are in $(BUILD)/screenshots/"

install: build
	cmake --install $(BUILD) --prefix $(or $(PREFIX),/usr/local)

# Every C++ file in the house style (.clang-format); format-check fails on a file that is not.
FORMAT_FILES = $(shell git ls-files '*.cpp' '*.h')
format:
	clang-format -i $(FORMAT_FILES)

format-check:
	@clang-format --dry-run --Werror $(FORMAT_FILES)

# --- Windows, cross-built with MinGW-w64 and run under wine -----------------------------------------
WIN_BUILD  ?= build-windows
WIN_PREFIX  = $(abspath $(WIN_BUILD))/prefix
WIN_CMAKE   = -G Ninja -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release \
              -DTOLVANE_WERROR=$(WERROR) -DTOLVANE_BUILD_BENCH=OFF

deps-windows:
	@bash scripts/install-deps windows

# tolvane-cli.exe: the engine and the command line as one self-contained executable.
windows-cli: deps-windows
	scripts/stage-windows-deps $(WIN_PREFIX)
	cmake -S . -B $(WIN_BUILD)/cli $(WIN_CMAKE) -DTOLVANE_WINDOWS_PREFIXES=$(WIN_PREFIX) \
	  -DTOLVANE_BUILD_UI=OFF -DBUILD_TESTING=OFF
	cmake --build $(WIN_BUILD)/cli -j $(JOBS) --target tolvane-cli
	cp $(WIN_BUILD)/cli/src/cli/tolvane-cli.exe $(WIN_BUILD)/cli/tolvane-cli.exe
	scripts/windows-imports --system-only $(WIN_BUILD)/cli/tolvane-cli.exe
	@echo "Built $(WIN_BUILD)/cli/tolvane-cli.exe"

# The engine's and the command line's tests, cross-built and run under wine, one process per program,
# in a wine configuration of the build's own ($(WIN_BUILD)/wine; ~/.wine is left alone).
test-windows: windows-cli
	scripts/stage-windows-deps $(WIN_PREFIX) --googletest $(JOBS)
	cmake -S . -B $(WIN_BUILD)/tests $(WIN_CMAKE) -DTOLVANE_WINDOWS_PREFIXES=$(WIN_PREFIX) \
	  -DTOLVANE_BUILD_UI=OFF -DBUILD_TESTING=ON
	cmake --build $(WIN_BUILD)/tests -j $(JOBS)
	scripts/run-windows-tests $(WIN_BUILD)/tests $(WIN_BUILD)/wine $(JOBS)

# The window for Windows: Qt built once from Debian's sources into the user's cache folder, the window
# against it, and build-windows/Tolvane-<version>-windows-x64.zip with its smoke test under wine.
windows: windows-cli
	scripts/make-windows-package $(WIN_BUILD) $(JOBS)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(WIN_BUILD)
