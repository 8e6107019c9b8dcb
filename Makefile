# Tolvane: the everyday commands. Each one installs what is missing first.
BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
JOBS       ?= $(shell nproc)
WERROR     := $(if $(CI),ON,OFF)
FUZZ_SECONDS ?= 600

CMAKE_FLAGS = -DCMAKE_BUILD_TYPE=Release -DTOLVANE_WERROR=$(WERROR)

.PHONY: all deps build run test test-deep-clone test-sanitized bench fuzz screenshot install uninstall clean format format-check \
        tidy layers \
        deps-windows windows-cli test-windows windows

all: build

deps:
	@bash scripts/install-deps core

build: deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

# The window where there is a display; otherwise (none, or the window says there is none) the command
# line over the example, with the phenotype statistics and their verdicts.
run: build
	@scripts/run-window-or-demo $(abspath $(BUILD))

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The suite again from a clone of the checked-out commit under a folder more than 150 characters deep
# (in $(BUILD)/deep-clone), so that no test comes to depend on where the clone lives. The benchmarks are
# left out of that build.
DEEP_PART  = a-folder-of-fifty-characters-like-a-teachers-files
DEEP_CLONE = $(abspath $(BUILD))/deep-clone/$(DEEP_PART)/$(DEEP_PART)/$(DEEP_PART)/tolvane
test-deep-clone: deps
	rm -rf $(BUILD)/deep-clone
	git clone --quiet --no-checkout . $(DEEP_CLONE)
	git -C $(DEEP_CLONE) checkout --quiet --detach $$(git rev-parse HEAD)
	cmake -S $(DEEP_CLONE) -B $(DEEP_CLONE)/build $(CMAKE_FLAGS) -DTOLVANE_BUILD_BENCH=OFF
	cmake --build $(DEEP_CLONE)/build -j $(JOBS)
	cd $(DEEP_CLONE)/build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)
	rm -rf $(BUILD)/deep-clone

# Each engine layer built alone, from the bottom up, in a build folder of its own: a layer that needs
# anything above it fails here.
LAYERS_BUILD ?= build-layers
layers: deps
	cmake -S . -B $(LAYERS_BUILD) -DCMAKE_BUILD_TYPE=Release -DTOLVANE_WERROR=$(WERROR) \
	  -DTOLVANE_BUILD_UI=OFF -DTOLVANE_BUILD_BENCH=OFF -DBUILD_TESTING=OFF
	@for layer in platform base data genetics results authoring experiment; do \
	  echo "== the $$layer layer alone"; \
	  cmake --build $(LAYERS_BUILD) -j $(JOBS) --target tolvane_$$layer || exit 1; \
	done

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

# The engine benchmarks, then the four whole tolvane-cli runs against their draw floors (ratios printed;
# a ratio above its goal ends with a failure). BENCH_PAIRS paired runs each (11 by default).
BENCH_PAIRS ?= 11
bench: build
	@for b in $(BUILD)/bench/tolvane_bench*; do [ -x "$$b" ] && "$$b"; done
	@echo
	@python3 bench/whole_process.py $(BUILD) --pairs $(BENCH_PAIRS)

screenshot: build
	cmake --build $(BUILD) --target screenshots
	@echo "Pictures of the window are in $(BUILD)/screenshots/"

# Installs into PREFIX (/usr/local by default) and records what it wrote; uninstall removes exactly that.
install: build
	scripts/install-tolvane $(BUILD) $(or $(PREFIX),/usr/local)

uninstall:
	scripts/uninstall-tolvane $(BUILD) $(or $(PREFIX),/usr/local)

# Every C++ file in the house style (.clang-format); format-check fails on a file that is not.
FORMAT_FILES = $(shell git ls-files '*.cpp' '*.h')
format:
	clang-format -i $(FORMAT_FILES)

format-check:
	@clang-format --dry-run --Werror $(FORMAT_FILES)

# The checks of .clang-tidy over every C++ source of src/, with the build's compile commands; fails on
# any finding.
tidy: build
	run-clang-tidy -j $(JOBS) -p $(BUILD) -quiet '$(CURDIR)/src/.*\.cpp$$'

# --- Windows, cross-built with MinGW-w64 and run under wine -----------------------------------------
WIN_BUILD  ?= build-windows
WIN_PREFIX  = $(abspath $(WIN_BUILD))/prefix
WIN_CMAKE   = -G Ninja -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release \
              -DTOLVANE_WERROR=$(WERROR) -DTOLVANE_BUILD_BENCH=OFF

deps-windows:
	@bash scripts/install-deps core windows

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
	TOLVANE_WERROR=$(WERROR) scripts/make-windows-package $(WIN_BUILD) $(JOBS)

clean:
	rm -rf $(BUILD) $(LAYERS_BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(WIN_BUILD) $(WEB_BUILD)

# The page: the engine as a WebAssembly module (Debian's emscripten) and the static site around it.
WEB_BUILD  ?= build-web
WEB_ENV     = NODE_PATH=/usr/share/nodejs
WEB_CMAKE   = -DCMAKE_TOOLCHAIN_FILE=$(abspath cmake/emscripten.cmake) -DCMAKE_BUILD_TYPE=Release \
              -DTOLVANE_WERROR=$(WERROR) -DTOLVANE_BUILD_UI=OFF -DTOLVANE_BUILD_BENCH=OFF

.PHONY: deps-web web test-web

deps-web:
	@bash scripts/install-deps core web

web: deps-web
	$(WEB_ENV) cmake -S . -B $(WEB_BUILD)/module $(WEB_CMAKE) -DBUILD_TESTING=OFF \
	  -DTOLVANE_WEB_SITE_DIR=$(abspath $(WEB_BUILD))/site -DTOLVANE_WEB_SINGLE_FILE=$(abspath $(WEB_BUILD))/tolvane.html
	$(WEB_ENV) cmake --build $(WEB_BUILD)/module --target web_site -j $(JOBS)
	@echo "The page is in $(WEB_BUILD)/site/ (index.html); one file for opening from a folder: $(WEB_BUILD)/tolvane.html"

# The engine's tests built with emscripten, each program run once under node; then the page in
# Chromium against the native tolvane-cli.
WEB_GTEST = $(abspath $(WEB_BUILD))/googletest
# axe-core, the accessibility rules the page is checked against, from the npm registry at a fixed version.
AXE_VERSION = 4.14.1
WEB_AXE = $(abspath $(WEB_BUILD))/npm
test-web: build web
	@if [ "$$(node -p "require('$(WEB_AXE)/node_modules/axe-core/package.json').version" 2>/dev/null)" != "$(AXE_VERSION)" ]; then \
	  mkdir -p $(WEB_AXE) && cd $(WEB_AXE) && \
	  npm install --no-save --no-package-lock --no-audit --no-fund axe-core@$(AXE_VERSION); \
	fi
	@if [ ! -f $(WEB_GTEST)/install/lib/libgtest.a ]; then \
	  $(WEB_ENV) cmake -S /usr/src/googletest -B $(WEB_GTEST)/build \
	    -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
	    -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS=-fexceptions -Dgtest_disable_pthreads=ON \
	    -DCMAKE_INSTALL_PREFIX=$(WEB_GTEST)/install && \
	  $(WEB_ENV) cmake --build $(WEB_GTEST)/build -j $(JOBS) && \
	  cmake --install $(WEB_GTEST)/build >/dev/null; \
	fi
	$(WEB_ENV) cmake -S . -B $(WEB_BUILD)/tests $(WEB_CMAKE) -DBUILD_TESTING=ON \
	  -DTOLVANE_WEB_EXCEPTIONS=ON -DTOLVANE_WEB_PREFIX=$(WEB_GTEST)/install
	$(WEB_ENV) cmake --build $(WEB_BUILD)/tests -j $(JOBS)
	cd $(WEB_BUILD)/tests && ctest --output-on-failure -j $(JOBS)
	/usr/bin/python3 tests/web/browser_test.py --site $(WEB_BUILD)/site --single-file $(WEB_BUILD)/tolvane.html \
	  --cli $(BUILD)/src/cli/tolvane-cli --source-dir . --shots $(WEB_BUILD) --axe $(WEB_AXE)/node_modules/axe-core/axe.min.js
