#!/usr/bin/env bash
# Installs the Debian packages the build needs, only when something is missing.
set -eu
pkgs=(g++ cmake make pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libgmp-dev libsqlite3-dev sqlite3
      nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev libfontconfig-dev fonts-noto-core fonts-noto-cjk
      clang-format)
missing=()
for p in "${pkgs[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
