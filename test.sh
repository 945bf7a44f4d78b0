#!/usr/bin/env bash
# Installs what is missing, builds the sanitizer test build and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/deps.sh
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DGH_SANITIZE=ON >/dev/null
cmake --build build-test -j"$(nproc)"
# Every reader of outside bytes: its fuzz corpus replayed, then a short fixed-seed run.
bash scripts/fuzz.sh --check
cd build-test
ctest --output-on-failure -j"$(nproc)" "$@"
