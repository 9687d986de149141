#!/bin/sh
# links the art tests against the art and engine libraries only (while other game folders do not build)
set -e
# usage: tools/art/link_art_tests.sh BUILD_DIR (after make game_content testsupport and the engine libraries)
cd "$1" && mkdir -p manual
FLAGS="-std=c++20 -g -Wall -Wextra -ffp-contract=off -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
INC="-I../src -I../tests $(pkg-config --cflags sdl2 SDL2_ttf SDL2_image)"
for f in ArtTests ContactSheet; do
  [ manual/$f.o -nt ../tests/content/art/$f.cpp ] || g++ $FLAGS $INC -c ../tests/content/art/$f.cpp -o manual/$f.o &
done
wait
ENG="libengine_core.a libengine_time.a libengine_tween.a libengine_anim.a libengine_render.a libengine_ui.a libengine_input.a libengine_audio.a libengine_physics.a libengine_platform.a libengine_bignum.a libengine_storage.a libengine_assets.a libengine_util.a"
g++ $FLAGS manual/ArtTests.o manual/ContactSheet.o libgame_content.a -Wl,--start-group $ENG -Wl,--end-group \
  libtestsupport.a -lgtest_main -lgtest -lgmock $(pkg-config --libs sdl2 SDL2_ttf SDL2_image gmpxx gmp sqlite3 fontconfig) -lpthread -o manual/art_tests
