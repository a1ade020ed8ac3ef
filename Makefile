# The two commands of the README:
#   make run   installs what is missing, builds, starts the program
#   make test  installs what is missing, builds with sanitizers, runs every test
JOBS ?= $(shell nproc)

.PHONY: setup run test bench fuzz configure-release build-debug

setup:
	./scripts/setup.sh

# The release build is configured once; each command builds only the programs it runs.
configure-release: setup
	cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release

build-debug: setup
	cmake -S . -B build/debug -DCMAKE_BUILD_TYPE=Debug -DBORV_SANITIZE=ON
	cmake --build build/debug -j $(JOBS)

# The program alone (and the libraries it links): no test program nor benchmark.
run: configure-release
	cmake --build build/release -j $(JOBS) --target borvantide
	./build/release/desktop/borvantide

test: build-debug
	cd build/debug && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 \
	  ctest --output-on-failure -j $(JOBS)

# Fails when a goal of the table is over or missing, or the start-up is over 1.10 times the same
# window drawn by Qt alone (scripts/startup_time.sh, 40 runs); both run whatever the other says.
bench: configure-release
	cmake --build build/release -j $(JOBS) --target borv_bench borvantide borv_startup_baseline borv_startup_same_window
	@status=0; \
	./build/release/bench/borv_bench || { echo "make bench: goals over or missing (the table above says which)" >&2; status=1; }; \
	./scripts/startup_time.sh 40 || { echo "make bench: the start-up is over its goal (the ratio above)" >&2; status=1; }; \
	exit $$status

# Random user actions on the whole program under the sanitizers: N seeds of 5,000 actions each,
# from SEED on. A failing seed leaves its scenario in build/debug/fuzz-failures.
N ?= 20
SEED ?= 1
fuzz: build-debug
	./build/debug/program/borv_fuzz --seed $(SEED) --seeds $(N) --actions 5000 --out build/debug/fuzz-failures
