# make run   - install what is missing, build the programs and the add-on only,
#              run the program on the sample corpus
# make test  - install what is missing, build, run every test, then every
#              test again built with AddressSanitizer and UBSan in
#              $(SANITIZE_BUILD) (SANITIZE=0 leaves that part out)
# make install - install the programs, man page, desktop file ... under PREFIX
# make deb   - build the Debian package mzrw_VERSION_ARCH.deb in $(BUILD)
# make fuzz  - run every fuzz target FUZZ_SECONDS (60) under ASan and UBSan,
#              with the default and with 64 KiB inputs
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
ifeq ($(CI),true)
CMAKE_FLAGS += -DMZRW_WERROR=ON
endif
KW ?= 言葉
FUZZ_SECONDS ?= 60
SANITIZE ?= 1
SANITIZE_BUILD ?= $(BUILD)-asan
# -O1 and line tables only: quicker to build, and the reports still name
# file and line.
SANITIZE_FLAGS = -DMZRW_SANITIZE=ON -DMZRW_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug \
  "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1"

.PHONY: all setup configure build run test test-sanitized bench fuzz clean install deb

all: build

setup:
	@scripts/setup.sh

configure: setup
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Only the two programs and the add-on: the tests and benchmarks are built by
# `make test` and `make bench`.
RUN_TARGETS = mzrw mzrw-cli mzrw_addon

run: configure
	cmake --build $(BUILD) -j $(JOBS) --target $(RUN_TARGETS)
	scripts/run-sample.sh $(BUILD) "$(KW)"

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
ifneq ($(SANITIZE),0)
	$(MAKE) --no-print-directory test-sanitized
endif

# Memory faults and undefined behaviour in the program's own code (a widget
# used after its window closed, a read past a buffer) stop the test at the
# faulty access. `make test-sanitized CTEST_ARGS="-L desktop"` runs only the
# desktop tests.
CTEST_ARGS ?=
test-sanitized: setup
	cmake -S . -B $(SANITIZE_BUILD) -G Ninja $(CMAKE_FLAGS) $(SANITIZE_FLAGS)
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && ctest --output-on-failure -j $(JOBS) $(CTEST_ARGS)

# make install PREFIX=/usr/local (DESTDIR=... for a staging root)
PREFIX ?= /usr/local
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# The Debian package, in $(BUILD): apt install ./$(BUILD)/mzrw_*.deb
deb: build
	cd $(BUILD) && cpack -G DEB

fuzz: setup
	scripts/fuzz.sh $(FUZZ_SECONDS)

bench: build
	bench/run.sh $(BUILD)

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD)
