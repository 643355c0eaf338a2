# Thin wrapper around CMake. `make run` solves the example; `make test` runs every test.
SHELL := /bin/bash
BUILD_DIR ?= build
SANITIZE_DIR ?= build-sanitize
FUZZ_DIR ?= build-fuzz
PACKAGE_DIR ?= build-package
# Where `make install` puts the program, its manual page and its documents.
PREFIX ?= /usr/local
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# Further options for every CMake configuration, such as CI's
# -DCMAKE_COMPILE_WARNING_AS_ERROR=ON.
CMAKE_ARGS ?=
# How long `make fuzz` runs, in seconds; FUZZ_RUNS bounds it by inputs instead.
FUZZ_SECONDS ?= 60
FUZZ_RUNS ?=

# The variables given on make's command line are passed to no other make:
# the make that CMake's build runs would put them, expanded, in each of its
# recipes' environment, where a $(shell ...) in a PREFIX would run. No
# recipe here runs make again.
MAKEOVERRIDES =

.PHONY: all build run test man check sanitize memcheck fuzz exhaustive tidy format format-check bench measure install \
  uninstall deb package cross-test clean

all: build

$(BUILD_DIR)/CMakeCache.txt:
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release $(CMAKE_ARGS)

build: $(BUILD_DIR)/CMakeCache.txt
	cmake --build $(BUILD_DIR) -j $(JOBS)

# $(call quiet_build,FOLDER,ARGUMENTS): of a build, only the warnings and
# errors.
quiet_build = set -o pipefail; cmake --build $(1) -j $(JOBS) $(2) -- --no-print-directory 2>&1 | \
  { grep -v '^\[ *[0-9]*%\] ' || true; }

# The program alone: no test library needed. Quiet: of the build, only
# warnings and errors come before the puzzle.
run: $(BUILD_DIR)/CMakeCache.txt
	@$(call quiet_build,$(BUILD_DIR),--target ondivar)
	@$(BUILD_DIR)/ondivar -f examples/plateau.txt

# The packages first (cmake/debian_packages.sh: installed as root, named to
# anyone else), then the build that looks for them, configured again when
# the last configuration missed one; at the end the reason of each test
# skipped.
test:
	@cmake/debian_packages.sh test
	@if grep -q '^ONDIVAR_TESTS_MISSING:INTERNAL=.' $(BUILD_DIR)/CMakeCache.txt 2>/dev/null; then \
	  cmake -S . -B $(BUILD_DIR) >/dev/null; fi
	@[ -f $(BUILD_DIR)/CMakeCache.txt ] || cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release $(CMAKE_ARGS)
	cmake --build $(BUILD_DIR) -j $(JOBS)
	@if grep -q '^ONDIVAR_TESTS_MISSING:INTERNAL=.*GoogleTest' $(BUILD_DIR)/CMakeCache.txt; then \
	  echo "make test: GoogleTest was not found (Debian: libgtest-dev), so the tests are not built" >&2; \
	  exit 1; fi
	@status=0; ctest --test-dir $(BUILD_DIR) --output-on-failure --no-tests=error -j $(JOBS) || \
	  status=$$?; tests/skip_reasons.sh $(BUILD_DIR); exit $$status

# The manual page as it will be installed, read from the build folder.
man: $(BUILD_DIR)/CMakeCache.txt
	cmake --build $(BUILD_DIR) --target manual_page
	man -l $(BUILD_DIR)/ondivar.1

# The whole test suite under AddressSanitizer and UndefinedBehaviorSanitizer,
# with assertions on, then valgrind on the real program.
check: sanitize memcheck

sanitize:
	cmake -S . -B $(SANITIZE_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" -DONDIVAR_SANITIZE=ON $(CMAKE_ARGS)
	cmake --build $(SANITIZE_DIR) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir $(SANITIZE_DIR) --output-on-failure -j $(JOBS)

memcheck: build
	tests/memcheck.sh $(BUILD_DIR)/ondivar

# Fuzzes the board reader from the seed corpus; what it finds goes to
# $(FUZZ_DIR)/corpus, never into the seeds, and a crashing input to
# $(FUZZ_DIR)/, never into the source tree.
fuzz:
	cmake -S . -B $(FUZZ_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	  -DONDIVAR_FUZZ=ON -DBUILD_TESTING=OFF $(CMAKE_ARGS)
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target board_reader_fuzz
	mkdir -p $(FUZZ_DIR)/corpus
	$(FUZZ_DIR)/tests/fuzz/board_reader_fuzz $(FUZZ_DIR)/corpus tests/fuzz/corpus \
	  -artifact_prefix=$(FUZZ_DIR)/ \
	  $(if $(FUZZ_RUNS),-runs=$(FUZZ_RUNS),-max_total_time=$(FUZZ_SECONDS)) -max_len=4096

# The search on every valid board against the breadth-first model.
exhaustive: $(BUILD_DIR)/CMakeCache.txt
	cmake --build $(BUILD_DIR) -j $(JOBS) --target exhaustive_check
	$(BUILD_DIR)/tests/exhaustive_check

# clang-tidy with the checks of .clang-tidy, on every source of the project.
tidy: build
	set -o pipefail; git ls-files 'src/*.cpp' 'tests/*.cpp' $$(test -d $(BUILD_DIR)/bench && echo 'bench/*.cpp') | \
	  grep -v '^tests/fuzz/' | \
	  xargs -P $(JOBS) -n 2 clang-tidy -p $(BUILD_DIR) --quiet --warnings-as-errors='*' \
	    --extra-arg=-fconstexpr-steps=50000000 2>&1 | \
	  { grep -v 'warnings generated' || true; }

# Formats every source with the project's .clang-format; format-check only
# says whether any source needs it.
format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

format-check:
	git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

# The benchmarks, never run as tests; measure prints the per-board table.
bench: $(BUILD_DIR)/CMakeCache.txt
	cmake -S . -B $(BUILD_DIR) -DONDIVAR_BENCH=ON
	cmake --build $(BUILD_DIR) -j $(JOBS) --target ondivar_bench
	$(BUILD_DIR)/bench/ondivar_bench

measure: build
	cmake --build $(BUILD_DIR) -j $(JOBS) --target design_admits
	bench/measure.sh $(BUILD_DIR)/ondivar 21 $(BUILD_DIR)/tests/design_admits

# The program finds its README from where it is installed, so the tree can
# be installed under any PREFIX, or moved afterwards. PREFIX, DESTDIR and
# FORCE reach the scripts through the environment exactly as written, blanks
# and quotes and all: no shell reads them as commands (cmake/install_place.sh
# decides their form). Only what is installed is built, and a refusal shows
# its own line alone.
export ONDIVAR_PREFIX = $(value PREFIX)
export ONDIVAR_DESTDIR = $(value DESTDIR)
export ONDIVAR_FORCE_INSTALL = $(value FORCE)
# make puts a variable given on its command line into every recipe's
# environment, expanded, where a $(shell ...) in it would run: those three
# reach the scripts only as the data above.
unexport PREFIX DESTDIR FORCE
install: $(BUILD_DIR)/CMakeCache.txt
	@$(call quiet_build,$(BUILD_DIR),--target ondivar manual_page)
	@cmake/install.sh "$(BUILD_DIR)"

# Undoes the install from $(BUILD_DIR) made with the same DESTDIR and
# PREFIX: removes the files it wrote that are unchanged since, and the
# folders it created that are left empty. See cmake/uninstall.sh.
uninstall:
	@cmake/uninstall.sh "$(BUILD_DIR)"

# A Debian package installing under /usr: the packages it needs first
# (cmake/debian_packages.sh: installed as root, named to anyone else), then
# the tested Release build, with
# Debian's usual flags and every hardening feature added, then a look at
# what it holds, a comparison with the Release build, and lintian's verdict.
# Its files are dated by the last commit, so that two builds of one commit
# give the same package byte for byte.
# Sources without git have no such date: then none is set, since groff,
# for one, refuses an empty one.
SOURCE_DATE_EPOCH ?= $(shell git log -1 --format=%ct 2>/dev/null)
ifneq ($(SOURCE_DATE_EPOCH),)
export SOURCE_DATE_EPOCH
endif
DEB_FLAGS = DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get
deb:
	@command -v dpkg >/dev/null || \
	  { echo "make package makes a Debian package: it needs dpkg, and runs on Debian" >&2; exit 1; }
	@cmake/debian_packages.sh package
	@rm -f $(PACKAGE_DIR)/ondivar_*.deb
	@cmake -S . -B $(PACKAGE_DIR) -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
	  -DCMAKE_CXX_FLAGS="$$($(DEB_FLAGS) CXXFLAGS) $$($(DEB_FLAGS) CPPFLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$$($(DEB_FLAGS) LDFLAGS)" \
	  -DBUILD_TESTING=OFF -DONDIVAR_DEBIAN_PACKAGE=ON $(CMAKE_ARGS)
	@$(call quiet_build,$(PACKAGE_DIR))
	@cmake/cpack.sh $(PACKAGE_DIR)

package: deb $(BUILD_DIR)/CMakeCache.txt
	@$(call quiet_build,$(BUILD_DIR))
	@tests/package_contents.sh $(PACKAGE_DIR)/ondivar_*.deb $(BUILD_DIR)/ondivar

# The test suite cross-built for ARCH with Debian's cross compilers and run
# under qemu-user, the real program too: s390x is big-endian, i386 32-bit.
# GoogleTest is built for the target from the sources of libgtest-dev.
ARCH ?= s390x
cross-test:
	@test -f cmake/cross-$(ARCH).cmake || { echo "no cross build for ARCH=$(ARCH): s390x or i386" >&2; exit 1; }
	cmake -S . -B build-cross-$(ARCH) -DCMAKE_TOOLCHAIN_FILE=cmake/cross-$(ARCH).cmake \
	  -DCMAKE_BUILD_TYPE=Release $(CMAKE_ARGS)
	cmake --build build-cross-$(ARCH) -j $(JOBS)
	ctest --test-dir build-cross-$(ARCH) --output-on-failure --no-tests=error -j $(JOBS)

# The receipts of the installs stay, so that `make uninstall` still undoes
# them after a clean.
clean:
	@if [ -d $(BUILD_DIR) ]; then \
	  find $(BUILD_DIR) -mindepth 1 -maxdepth 1 ! -name install-receipts -exec rm -rf {} +; fi
	rm -rf $(SANITIZE_DIR) $(FUZZ_DIR) $(PACKAGE_DIR) build-cross-*
