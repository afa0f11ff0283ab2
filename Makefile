# The two set-up commands are `make run` and `make test`; the rest are their parts.
BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc)
ARGS       ?=
# Line tables are all a failing test's backtrace needs, at a quarter of full debug info's disk.
# For a debugger's view of locals: DEBUG_INFO=-g, or a Debug build of your own. The sanitizer
# build is optimised for debugging (-Og): at -O0 its checks' records made it three times the size.
DEBUG_INFO ?= -g1

.PHONY: run test deps build build-asan test-asan bench clean format check-format check-layers check-no-debug-tools

run: build
	$(BUILD)/apps/mirelo/mirelo $(ARGS)

CTEST_FLAGS = --output-on-failure -j $(JOBS)

test: build
	ctest --test-dir $(BUILD) $(CTEST_FLAGS)

deps:
	@scripts/install-deps.sh

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 $(DEBUG_INFO) -DNDEBUG"

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

$(ASAN_BUILD)/build.ninja: | deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMIRELO_SANITIZE=ON -DMIRELO_BENCH=OFF \
	  -DCMAKE_CXX_FLAGS_DEBUG="-Og $(DEBUG_INFO)"

build-asan: deps $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD) -j $(JOBS)

test-asan: build-asan
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --test-dir $(ASAN_BUILD) $(CTEST_FLAGS)

bench: deps
	cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release
	cmake --build build-release -j $(JOBS)
	@for b in build-release/bench/bench_*; do echo "== $$b"; $$b; done

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) build-release

format:
	@scripts/format.sh

check-format:
	@scripts/format.sh --check

# Includes run down the layer table of docs/architecture.md only.
check-layers:
	@scripts/check-layers.py

# The game built with MIRELO_DEBUG_TOOLS=OFF knows no debug switch and links no debug tool.
check-no-debug-tools:
	@scripts/check-no-debug-tools.sh
