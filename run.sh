#!/usr/bin/env bash
# Installs what is missing, builds the game and runs it: in a window where a
# display exists, else headless for a few seconds, ending with a screenshot.
# Extra arguments go to the runner (see `glimmerhunt2 --help`).
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DGH_BUILD_TESTS=OFF >/dev/null
cmake --build build -j"${JOBS:-$(nproc)}"

runner=build/desktop/glimmerhunt2
if [ $# -gt 0 ]; then
  exec "$runner" "$@"
elif [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$runner"
else
  shot="$PWD/build/screenshot.png"
  "$runner" --headless --frames 300 --screenshot "$shot"
  echo "screenshot: $shot"
fi
