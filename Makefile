# The two commands of the README: `make run` (the game) and `make test` (the tests).
JOBS ?= $(shell nproc 2>/dev/null || echo 4)
ARGS ?=

.PHONY: run test build release deps bench fuzz clean

deps:
	@bash scripts/install-deps

release: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

run: release
	./build/release/lumora $(ARGS)

build test: deps
	@cmake --preset test >/dev/null
	@cmake --build --preset test -j $(JOBS)
	cd build/test && ctest --output-on-failure -j $(JOBS) --timeout 600

bench: deps
	@cmake --preset bench >/dev/null
	@cmake --build --preset bench -j $(JOBS)
	@for b in build/bench/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

# The libFuzzer targets of tests/fuzz/ (clang), each run for FUZZ_SECONDS over its corpus.
# New inputs that add coverage stay in build/fuzz/corpus/; inputs that break a target are
# written into tests/fuzz/corpus/<target>/ as "found-*", so that the normal tests replay
# them once they are fixed and committed. Fails when any target found something.
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= 3
fuzz: deps
	@CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS=-O1 \
		-DLUMORA_FUZZ=ON -DLUMORA_SANITIZE=OFF -DLUMORA_TESTS=OFF -DLUMORA_BENCH=OFF >/dev/null
	@cmake --build build/fuzz --target fuzz_all -j $(FUZZ_JOBS)
	@failed=""; for t in build/fuzz/tests/fuzz/fuzz_*; do \
		[ -x "$$t" ] || continue; name=$$(basename $$t); short=$${name#fuzz_}; \
		mkdir -p build/fuzz/corpus/$$short tests/fuzz/corpus/$$short; \
		echo "== $$name ($(FUZZ_SECONDS) s)"; \
		"$$t" -max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
			-artifact_prefix=tests/fuzz/corpus/$$short/found- \
			build/fuzz/corpus/$$short tests/fuzz/corpus/$$short > build/fuzz/$$name.log 2>&1 \
			|| { failed="$$failed $$name"; tail -n 40 build/fuzz/$$name.log; }; \
		grep -E '^stat::(number_of_executed_units|new_units_added)' build/fuzz/$$name.log | tr '\n' ' '; echo; \
	done; \
	if [ -n "$$failed" ]; then echo "fuzz: found inputs that break:$$failed (see tests/fuzz/corpus/*/found-*)"; exit 1; fi

clean:
	rm -rf build
