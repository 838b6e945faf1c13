# Every target does its own set-up: a fresh Debian 12 machine needs nothing but `make run` or `make test`.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
ARGS ?=

.PHONY: all deps build run test test-debug test-asan bench demo fuzz clean

all: build

deps:
	@tools/install-deps

build: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

run: build
	./build/release/ridgerun $(ARGS)

test-debug: deps
	cmake --preset debug
	cmake --build --preset debug -j $(JOBS)
	ctest --preset debug -j $(JOBS)

test-asan: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

test: test-debug test-asan

bench: build
	@tools/run-benchmarks build/release

# The game plays every level by itself, headless, and prints how each went.
demo: build
	@tools/demo build/release

# Every fuzz target for FUZZ_SECONDS each (libFuzzer, clang), findings under build/fuzz/findings.
FUZZ_SECONDS ?= 600
fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	@tools/run-fuzzers build/fuzz $(FUZZ_SECONDS)

clean:
	rm -rf build
