# Wraps CMake. `make demo` and `make test` do all the set-up on a fresh machine.
BUILD     ?= build
ASAN      ?= build-asan
FUZZBUILD ?= build-fuzz
JOBS      ?= $(shell nproc)
CMAKE_GEN := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")

.PHONY: all deps build test demo bench fuzz asan clean corpus-check

all: build

deps:
	@scripts/install-deps.sh

build: deps
	@test -f $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

corpus-check: build
	@scripts/corpus-check.sh --build $(BUILD)

demo: build
	@scripts/demo.sh $(BUILD)

# The whole-run benchmark shares the real-code check's download cache.
bench: deps
	@test -f $(BUILD)-bench/CMakeCache.txt || cmake -S . -B $(BUILD)-bench $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DSENDREL_BENCH=ON
	cmake --build $(BUILD)-bench -j $(JOBS)
	@for b in $(BUILD)-bench/bench/*; do [ -x "$$b" ] && SENDREL_CORPUS_CACHE="$(abspath $(BUILD))/corpus-cache" "$$b"; done; true

fuzz: deps
	@test -f $(FUZZBUILD)/CMakeCache.txt || CXX=clang++ cmake -S . -B $(FUZZBUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSENDREL_FUZZ=ON
	cmake --build $(FUZZBUILD) -j $(JOBS)
	@echo "fuzz targets in $(FUZZBUILD)/fuzz/ (run one with -max_total_time=SECONDS -timeout=SECONDS)"

asan: deps
	@test -f $(ASAN)/CMakeCache.txt || cmake -S . -B $(ASAN) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DSENDREL_SANITIZE=ON
	cmake --build $(ASAN) -j $(JOBS)
	ctest --test-dir $(ASAN) --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD) $(ASAN) $(FUZZBUILD) $(BUILD)-bench
