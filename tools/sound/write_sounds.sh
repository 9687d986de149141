#!/bin/sh
# Builds the clip writer optimised, as a release build would, and writes every clip of the sound bank to WAV
# files (default folder: $TMPDIR/game-sounds), printing each clip's length and the time it took to make.
set -e
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${TMPDIR:-/tmp}/game-sounds-tool
mkdir -p "$out"
g++ -std=c++20 -O2 -Wall -Wextra -ffp-contract=off -I"$root/src" "$root/tools/sound/write_sounds.cpp" \
    "$root"/src/content/sound/*.cpp "$root/src/engine/audio/AudioClip.cpp" "$root/src/engine/audio/Synth.cpp" \
    "$root/src/engine/util/Log.cpp" -o "$out/write_sounds"
"$out/write_sounds" "$@"
