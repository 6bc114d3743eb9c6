# make run   - install what is missing, build, run the program on the sample corpus
# make test  - install what is missing, build, run every test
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

.PHONY: all setup configure build run test bench fuzz clean

all: build

setup:
	@scripts/setup.sh

configure: setup
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	scripts/run-sample.sh $(BUILD) "$(KW)"

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

fuzz: setup
	scripts/fuzz.sh $(FUZZ_SECONDS)

bench: build
	bench/run.sh $(BUILD)

clean:
	rm -rf $(BUILD)
