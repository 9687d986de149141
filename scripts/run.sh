#!/usr/bin/env bash
# Installs what is missing, builds the game into build/ and starts it. Arguments go to the game.
set -eu
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGAME_TESTS=OFF -DGAME_BENCH=OFF >/dev/null
cmake --build build -j"$(nproc)" --target game
exec ./build/bin/game "$@"
