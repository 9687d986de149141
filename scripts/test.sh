#!/usr/bin/env bash
# Installs what is missing, checks the format of the changed lines, then builds and runs every test twice
# with CTest: with AddressSanitizer and UndefinedBehaviorSanitizer (Debug, build-tests/) and in the shipping
# configuration that scripts/run.sh builds (RelWithDebInfo, build-tests-rel/). Some faults show in only one of
# them. Arguments go to both ctest runs.
set -eu
cd "$(dirname "$0")/.."
./scripts/setup.sh
./scripts/check-format.sh
jobs="$(nproc)"

echo "== sanitizer build (build-tests/)"
cmake -S . -B build-tests -DCMAKE_BUILD_TYPE=Debug -DGAME_SANITIZE=ON -DGAME_TESTS=ON -DGAME_BENCH=OFF >/dev/null
cmake --build build-tests -j"$jobs"
(cd build-tests && ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --output-on-failure -j"$jobs" "$@")

echo "== shipping build (build-tests-rel/)"
# Same code generation as the shipping build; line tables only, to keep the test programs small.
cmake -S . -B build-tests-rel -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
    -DGAME_SANITIZE=OFF -DGAME_TESTS=ON -DGAME_BENCH=OFF >/dev/null
cmake --build build-tests-rel -j"$jobs"
(cd build-tests-rel && ctest --output-on-failure -j"$jobs" "$@")
