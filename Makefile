# Front door: every job a user or CI needs. See README.md.
SHELL := /bin/bash
BUILD ?= build
WIN := $(BUILD)/win
NATIVE := $(BUILD)/native
JOBS ?= $(shell nproc)

.PHONY: all deps dll win native test test-native test-wine demo demo-shot bench fuzz dist clean

all: dll

deps:
	@scripts/deps.sh
	@scripts/fpc-win32.sh >/dev/null  # the Free Pascal win32 cross compiler, built once and cached

$(WIN)/CMakeCache.txt:
	cmake -S . -B $(WIN) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=Release >/dev/null

$(NATIVE)/CMakeCache.txt:
	CC=clang CXX=clang++ cmake -S . -B $(NATIVE) -DCMAKE_BUILD_TYPE=Debug \
	  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer" >/dev/null

dll: deps $(WIN)/CMakeCache.txt
	cmake --build $(WIN) --target lyrobeDLL lyrobe_implib -j $(JOBS)

win: deps $(WIN)/CMakeCache.txt
	cmake --build $(WIN) -j $(JOBS)

native: deps $(NATIVE)/CMakeCache.txt
	cmake --build $(NATIVE) -j $(JOBS)

# Every runner counts its programs and suites into $(TALLY) (see tests/suites/lib/tally.sh);
# the last line of each test target is the sum, "N passed, M failed", and its status.
TALLY := $(abspath $(BUILD))/test-counts
export LYROBE_TALLY := $(TALLY)

test-native: native
	@rm -rf $(TALLY) $(TALLY).logs
	@scripts/run-native-tests.sh $(NATIVE) || true
	@scripts/test-total.sh

test-wine: win
	@rm -rf $(TALLY) $(TALLY).logs
	@scripts/run-wine-tests.sh $(WIN) || true
	@scripts/test-total.sh

test: deps native win
	@rm -rf $(TALLY) $(TALLY).logs
	@scripts/run-native-tests.sh $(NATIVE) || true
	@scripts/run-wine-tests.sh $(WIN) || true
	@scripts/test-total.sh

demo: deps $(WIN)/CMakeCache.txt
	@scripts/demo.sh --build $(WIN)

demo-shot: deps $(WIN)/CMakeCache.txt
	@scripts/demo.sh --build --shot $(WIN)

bench: win
	scripts/wine-session.sh scripts/run-bench.sh $(WIN)

fuzz: deps
	scripts/fuzz.sh

dist: win
	scripts/dist.sh $(WIN)

clean:
	rm -rf $(BUILD) dist
