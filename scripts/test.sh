#!/usr/bin/env bash
# Installs what is missing, checks the format of the changed lines, builds every test with AddressSanitizer
# and UndefinedBehaviorSanitizer into build-tests/ and runs them all with CTest.
set -eu
cd "$(dirname "$0")/.."
./scripts/setup.sh
./scripts/check-format.sh
cmake -S . -B build-tests -DCMAKE_BUILD_TYPE=Debug -DGAME_SANITIZE=ON -DGAME_TESTS=ON -DGAME_BENCH=OFF >/dev/null
cmake --build build-tests -j"$(nproc)"
cd build-tests
ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --output-on-failure -j"$(nproc)" "$@"
