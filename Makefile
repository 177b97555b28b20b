# The two set-up commands: `make demo` and `make test`.
BUILD     ?= build
SAN_BUILD ?= build-san
JOBS      ?= $(shell nproc 2>/dev/null || echo 2)
PREFIX       ?= /usr/local
FUZZ_BUILD   ?= build-fuzz
FUZZ_SECONDS ?= 60

.PHONY: all build build-san demo test bench fuzz install install-unstripped uninstall check-deps clean

all: build

check-deps:
	@scripts/check-deps

build: check-deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

build-san: check-deps
	cmake -S . -B $(SAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DGRIDSMITH_SANITIZE=ON >/dev/null
	cmake --build $(SAN_BUILD) -j $(JOBS)

demo: build
	@scripts/demo $(BUILD)/bin

test: build build-san
	@scripts/test $(BUILD) $(SAN_BUILD) $(JOBS)

bench: build
	@scripts/bench $(BUILD)/bin

pictures: build
	docs/print_pictures.sh $(BUILD)/bin examples docs

fuzz: check-deps
	@command -v clang++ >/dev/null || { echo "make fuzz needs clang: apt-get install clang libclang-rt-dev" >&2; exit 1; }
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DGRIDSMITH_FUZZ=ON \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_all
	scripts/fuzz $(FUZZ_BUILD) $(FUZZ_SECONDS)

install: build
	PREFIX="$(PREFIX)" DESTDIR="$(DESTDIR)" scripts/install $(BUILD)/bin

# The same with the programs' debugging information kept.
install-unstripped: build
	PREFIX="$(PREFIX)" DESTDIR="$(DESTDIR)" scripts/install --unstripped $(BUILD)/bin

uninstall:
	PREFIX="$(PREFIX)" DESTDIR="$(DESTDIR)" scripts/uninstall

clean:
	rm -rf $(BUILD) $(SAN_BUILD) $(FUZZ_BUILD)
