# Every target does its own set-up: a fresh Debian 12 machine needs nothing but `make run` or `make test`.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
ARGS ?=

.PHONY: all deps build run test test-debug test-asan bench demo fuzz soak clean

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

# The soak: SOAK_MINUTES of game time through every shipped level again and again, in the
# AddressSanitizer build, memory per pass; then HOSTILE_FRAMES frames of hostile input headless,
# and HOSTILE_WINDOW_FRAMES more in a window under Xvfb that is shrunk to 1x1 and back.
SOAK_MINUTES ?= 30
HOSTILE_FRAMES ?= 100000
HOSTILE_WINDOW_FRAMES ?= 10000
SOAK_ENV = SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null ASAN_OPTIONS=detect_leaks=1
soak: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS) --target ridgerun_soak
	$(SOAK_ENV) SDL_VIDEODRIVER=dummy build/asan/ridgerun_soak --minutes $(SOAK_MINUTES)
	$(SOAK_ENV) SDL_VIDEODRIVER=dummy build/asan/ridgerun_soak --hostile $(HOSTILE_FRAMES)
	$(SOAK_ENV) LSAN_OPTIONS=suppressions=$(CURDIR)/tools/soak/lsan.supp \
	  xvfb-run -a -s "-screen 0 1280x720x24" build/asan/ridgerun_soak --hostile $(HOSTILE_WINDOW_FRAMES) --window
