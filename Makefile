# The two set-up commands: `make play` and `make test`. Both install what is missing first.
BUILD      ?= build
ASAN_BUILD ?= build-asan
WEB_BUILD  ?= build-web
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_ARGS ?=
# One compilation unit per few files: the build takes about half the time, which keeps CI on two cores
# well inside its budget.
COMMON_ARGS = -G Ninja -DCMAKE_UNITY_BUILD=ON

FUZZ_BUILD ?= build-fuzz
# Seconds each fuzz target runs for in `make fuzz`.
FUZZ_SECONDS ?= 15

.PHONY: all setup configure configure-sanitized build play test test-plain test-sanitized test-web web serve bench soak fuzz clean

all: build

setup:
	@scripts/setup.sh

configure:
	@cmake -S . -B $(BUILD) $(COMMON_ARGS) -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" $(CMAKE_ARGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

play: setup build
	@scripts/play.sh $(BUILD)/emberfront

test: setup
	@$(MAKE) --no-print-directory test-plain
	@$(MAKE) --no-print-directory test-sanitized
	@$(MAKE) --no-print-directory test-web

test-plain: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

configure-sanitized:
	@cmake -S . -B $(ASAN_BUILD) $(COMMON_ARGS) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O0 -g1" \
		-DEMBER_SANITIZE=ON -DEMBER_BENCH=OFF $(CMAKE_ARGS) >/dev/null

test-sanitized: configure-sanitized
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	@cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS)

# The game in a web browser: the page in $(WEB_BUILD)/, and a local server for a person to open it.
web:
	@scripts/setup-web.sh
	@JOBS=$(JOBS) scripts/web-build.sh $(WEB_BUILD)

serve: web
	@node web/serve.mjs $(WEB_BUILD)

# The node build's scripts through ctest, then the page in Chromium, which prints its own steps.
test-web: web
	@cd $(WEB_BUILD) && ctest --output-on-failure -j $(JOBS) -E '^web\.browser$$'
	@tests/web/run_browser_test.sh $(WEB_BUILD) $(WEB_BUILD)/tests/web/pictures

bench: build
	@scripts/bench.sh $(BUILD)

# The 100-mission soak under ASan + UBSan, with its memory table; not part of `make test` (it takes
# minutes). The sanitizer's quarantine of freed memory would hide the game's own use, so it is off.
soak: setup configure-sanitized
	@cmake --build $(ASAN_BUILD) -j $(JOBS) --target soak
	@ASAN_OPTIONS=quarantine_size_mb=0:detect_leaks=1 $(ASAN_BUILD)/bench/soak

fuzz: setup
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) $(COMMON_ARGS) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
		-DEMBER_FUZZ=ON -DEMBER_BENCH=OFF -DEMBER_SDL=OFF $(CMAKE_ARGS) >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target script_fuzzer ads_config_fuzzer
	@scripts/fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(WEB_BUILD)
