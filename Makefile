# The two commands of the README: `make run` (the game) and `make test` (the tests).
JOBS ?= $(shell nproc 2>/dev/null || echo 4)
ARGS ?=

.PHONY: run test build release deps bench clean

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

clean:
	rm -rf build
