# Tolvane: the everyday commands. Each one installs what is missing first.
BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
JOBS       ?= $(shell nproc)
WERROR     := $(if $(CI),ON,OFF)
FUZZ_SECONDS ?= 600

CMAKE_FLAGS = -DCMAKE_BUILD_TYPE=Release -DTOLVANE_WERROR=$(WERROR)

.PHONY: all deps build run test test-sanitized bench fuzz screenshot install clean format format-check

all: build

deps:
	@bash scripts/install-deps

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

install: build
	cmake --install $(BUILD) --prefix $(or $(PREFIX),/usr/local)

# Every C++ file in the house style (.clang-format); format-check fails on a file that is not.
FORMAT_FILES = $(shell git ls-files '*.cpp' '*.h')
format:
	clang-format -i $(FORMAT_FILES)

format-check:
	@clang-format --dry-run --Werror $(FORMAT_FILES)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
