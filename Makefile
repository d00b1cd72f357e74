# Front door: every job a user or CI needs. See README.md.
SHELL := /bin/bash
BUILD ?= build
WIN := $(BUILD)/win
WIN64 := $(BUILD)/win64
NATIVE := $(BUILD)/native
JOBS ?= $(shell nproc)

.PHONY: all deps dll win win64 native test test-native test-wine test-wine64 demo demo-shot bench fuzz dist clean

all: dll

# After the packages, side by side (each is cached once built, under a lock of its own): the Free
# Pascal win32 cross compiler, the win64 units of Debian's own ppcx64, and Windows Node.js 22,
# koffi and a pinned npm for the npm package (fetched).
deps:
	@scripts/deps.sh
	@scripts/fpc.sh win32 >/dev/null & a=$$!; scripts/fpc.sh win64 >/dev/null & b=$$!; \
	  scripts/node-deps.sh >/dev/null & c=$$!; s=0; \
	  wait $$a || s=1; wait $$b || s=1; wait $$c || s=1; exit $$s

$(WIN)/CMakeCache.txt:
	cmake -S . -B $(WIN) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=Release >/dev/null

# The 64-bit build: the same sources for x86-64. Its tests and hosts drive the 32-bit stand-in
# player, taken from the 32-bit build.
$(WIN64)/CMakeCache.txt:
	cmake -S . -B $(WIN64) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-x86_64.cmake -DCMAKE_BUILD_TYPE=Release \
	  -DLYROBE_STANDIN32=$(abspath $(WIN))/bin/lyrobe-standin.exe >/dev/null

$(NATIVE)/CMakeCache.txt:
	CC=clang CXX=clang++ cmake -S . -B $(NATIVE) -DCMAKE_BUILD_TYPE=Debug \
	  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer" >/dev/null

dll: deps $(WIN)/CMakeCache.txt $(WIN64)/CMakeCache.txt
	cmake --build $(WIN) --target lyrobeDLL lyrobe_implib -j $(JOBS)
	cmake --build $(WIN64) --target lyrobeDLL lyrobe_implib -j $(JOBS)

win: deps $(WIN)/CMakeCache.txt
	cmake --build $(WIN) -j $(JOBS)

win64: win $(WIN64)/CMakeCache.txt
	cmake --build $(WIN64) -j $(JOBS)

native: deps $(NATIVE)/CMakeCache.txt
	cmake --build $(NATIVE) -j $(JOBS)

# Every program and suite is counted into $(TALLY) (see tests/suites/lib/tally.sh) by
# scripts/run-tests.sh, which runs them side by side, each Wine one in a session of its own; the
# last lines of each test target are a line per program with its time, then the sum,
# "N passed, M failed", and its status.
TALLY := $(abspath $(BUILD))/test-counts
export LYROBE_TALLY := $(TALLY)

test-native: native
	@rm -rf $(TALLY) $(TALLY).logs
	@scripts/run-tests.sh native $(NATIVE) || true
	@scripts/test-total.sh

test-wine: win
	@rm -rf $(TALLY) $(TALLY).logs
	@scripts/run-tests.sh win $(WIN) || true
	@scripts/test-total.sh

# The 64-bit proofs: the 64-bit build's programs in a 64-bit prefix, against the 32-bit stand-in.
test-wine64: win64
	@rm -rf $(TALLY) $(TALLY).logs
	@scripts/run-tests.sh win64 $(WIN64) || true
	@scripts/test-total.sh

test: deps native win win64
	@rm -rf $(TALLY) $(TALLY).logs
	@scripts/run-tests.sh native $(NATIVE) win $(WIN) win64 $(WIN64) || true
	@scripts/test-total.sh

demo: deps $(WIN)/CMakeCache.txt
	@scripts/demo.sh --build $(WIN)

demo-shot: deps $(WIN)/CMakeCache.txt
	@scripts/demo.sh --build --shot $(WIN)

bench: win win64
	scripts/wine-session.sh scripts/run-bench.sh $(WIN)
	LYROBE_WINEARCH=win64 scripts/wine-session.sh scripts/run-bench64.sh $(WIN64)
	scripts/wine-session.sh scripts/run-bench-node.sh $(WIN)
	LYROBE_WINEARCH=win64 scripts/wine-session.sh scripts/run-bench-node.sh $(WIN64)

fuzz: deps
	scripts/fuzz.sh

dist: win win64
	scripts/dist.sh $(WIN) dist $(WIN64)
	scripts/node-pack.sh dist $(WIN)/bin $(WIN64)/bin  # the npm package, dist/lyrobe-VERSION.tgz

clean:
	rm -rf $(BUILD) dist
