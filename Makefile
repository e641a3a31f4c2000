# The two set-up commands of the README: `make run` and `make test`.
BUILD ?= build
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: deps configure build run test test-sanitize test-sanitize-windowless format-check clean

deps:
	scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD)

run: build
	scripts/run-program $(BUILD)/bin/tarvane-corvalis

test: build
	cd $(BUILD) && ctest --output-on-failure --timeout 900 -j2

# The tests again with AddressSanitizer and UndefinedBehaviorSanitizer in our code. Reports go to
# files (a converter that a test starts reports too), which are shown and fail the run.
SANITIZE_BUILD ?= build-sanitize
SANITIZE_TARGET ?= all
SANITIZE_CTEST_ARGS ?=
SANITIZE_LOGS = $(CURDIR)/$(SANITIZE_BUILD)/sanitizer-reports
SANITIZE_ENV = \
	ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=0:log_path=$(SANITIZE_LOGS)/report \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitize/lsan.supp:print_suppressions=0 \
	UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1:log_path=$(SANITIZE_LOGS)/report

test-sanitize: deps
	cmake -S . -B $(SANITIZE_BUILD) -G Ninja $(CMAKE_FLAGS) -DTC_SANITIZE=ON
	cmake --build $(SANITIZE_BUILD) --target $(SANITIZE_TARGET)
	rm -rf $(SANITIZE_LOGS) && mkdir -p $(SANITIZE_LOGS)
	cd $(SANITIZE_BUILD) && $(SANITIZE_ENV) ctest --output-on-failure --timeout 2700 -j2 $(SANITIZE_CTEST_ARGS); \
	status=$$?; \
	for report in $(SANITIZE_LOGS)/*; do [ -e "$$report" ] || continue; \
		echo "=== $$report"; cat "$$report"; status=1; done; \
	exit $$status

# CI's share of it: the tests that need none of the window code (the three engine libraries', and
# the command-line converter's, which runs the program's conversion, merge, burn and capture
# jobs), built and run in a fraction of the time.
SANITIZE_WINDOWLESS_BUILD ?= build-sanitize-windowless
test-sanitize-windowless:
	$(MAKE) test-sanitize SANITIZE_BUILD=$(SANITIZE_WINDOWLESS_BUILD) SANITIZE_TARGET=tc_windowless_tests \
		SANITIZE_CTEST_ARGS="-L windowless"

format-check: configure
	cmake --build $(BUILD) --target format-check

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(SANITIZE_WINDOWLESS_BUILD)
