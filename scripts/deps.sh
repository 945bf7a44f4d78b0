#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need.
# The list lives here only; run.sh and test.sh call this. Safe to run again:
# apt is touched only when a package is missing.
set -euo pipefail

PACKAGES=(
  # toolchain
  build-essential cmake pkg-config git
  # libraries the engine and the game link
  zlib1g-dev libminizip-dev libtinyxml-dev libjsoncpp-dev libcurl4-openssl-dev
  libpng-dev libjpeg-dev libfreetype-dev libsdl2-dev libsdl2-mixer-dev
  libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri
  # asset generation
  libcairo2-dev
  # fonts the engine maps ("fzmmt", "Arial", the fallback) and the board pictures
  fonts-wqy-microhei fonts-dejavu-core fonts-noto-color-emoji
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev default-jdk-headless zip unzip openssl libssl-dev
  # the fuzz build (scripts/fuzz.sh): clang, its libFuzzer and sanitizer runtimes, the symbolizer
  clang-14 libclang-rt-14-dev llvm-14
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y --no-install-recommends "${missing[@]}"
