#!/usr/bin/env bash
# Builds the fuzz programs (clang, libFuzzer, ASan and UBSan) in build-fuzz/
# and runs them.
#   scripts/fuzz.sh [TARGET] [SECONDS]   fuzz one target (or every one) for
#                                        SECONDS each (60 by default)
#   scripts/fuzz.sh --check [TARGET]     what ./test.sh runs: every corpus (or
#                                        one) replayed, then a short fixed-seed run
# A target is named after its reader: fuzz/<TARGET>.cpp, seeds in
# fuzz/corpus/<TARGET>/, keywords in fuzz/<TARGET>.dict. New inputs go to
# $GH_FUZZ_OUT (default /tmp/glimmerhunt2-fuzz), never into the repository;
# a crash is kept there too and its replay command printed. GH_FUZZ_JOBS sets
# the build's parallel jobs (all cores by default).
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
BUILD=$ROOT/build-fuzz
OUT=${GH_FUZZ_OUT:-/tmp/glimmerhunt2-fuzz}
# The limits every run holds the readers to: a hang, a large memory use or
# one large allocation is a fault like a crash.
LIMITS=(-timeout=5 -rss_limit_mb=1024 -malloc_limit_mb=256)
# The fixed-seed run of --check: a count of runs, about 5 s of each target
# here (a target not listed takes the default), so CI is the same every time.
check_runs() {
  case $1 in
    ZipArchiveReader) echo 1500 ;;
    BitmapFont | ParticleConfig | SpriteFrameCache) echo 10000 ;;
    ArmatureDescription | FontTable | JsonFile) echo 25000 ;;
    LayoutReader | SavedRecord) echo 40000 ;;
    *) echo 100000 ;;
  esac
}

bash scripts/deps.sh
CC=clang-14 CXX=clang++-14 cmake -S . -B "$BUILD" -DGH_FUZZ=ON -DGH_BUILD_TESTS=OFF -DGH_BUILD_BENCH=OFF \
  -DGH_BUILD_ASSETS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g" >/dev/null
cmake --build "$BUILD" --target fuzz_all -j"${GH_FUZZ_JOBS:-$(nproc)}"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
ASAN_SYMBOLIZER_PATH=${ASAN_SYMBOLIZER_PATH:-$(command -v llvm-symbolizer-14 || true)}
export ASAN_SYMBOLIZER_PATH
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

targets() { for f in fuzz/*.cpp; do basename "$f" .cpp; done; }

dictionary() { [ -f "fuzz/$1.dict" ] && echo "-dict=fuzz/$1.dict" || true; }

# Replays every input of the corpus once; any fault fails.
replay() {
  local t=$1
  mkdir -p "$OUT/$t"
  "$BUILD/fuzz/$t" "${LIMITS[@]}" -artifact_prefix="$OUT/$t/" -runs=0 "fuzz/corpus/$t" >"$OUT/$t.replay.log" 2>&1 || {
    tail -n 40 "$OUT/$t.replay.log"
    echo "fuzz: $t fails on its own corpus (log: $OUT/$t.replay.log)" >&2
    return 1
  }
}

# Fuzzes from the corpus; new inputs go to the directory given.
run() {
  local t=$1 found=$2 args=("${@:3}")
  local artifacts="$OUT/$t/"
  mkdir -p "$found" "$artifacts"
  # shellcheck disable=SC2046
  if ! "$BUILD/fuzz/$t" "${LIMITS[@]}" $(dictionary "$t") -artifact_prefix="$artifacts" -print_final_stats=1 \
    "${args[@]}" "$found" "fuzz/corpus/$t" >"$OUT/$t.log" 2>&1; then
    tail -n 60 "$OUT/$t.log"
    local input
    input=$(grep -o "Test unit written to .*" "$OUT/$t.log" | tail -n 1 | sed 's/Test unit written to //')
    echo "fuzz: $t found a fault; input: ${input:-see $OUT/$t.log}" >&2
    [ -n "$input" ] && echo "fuzz: replay it with: $BUILD/fuzz/$t ${LIMITS[*]} $input" >&2
    return 1
  fi
  local stats
  stats=$(grep -E "^stat::(number_of_executed_units|new_units_added|peak_rss_mb)" "$OUT/$t.log" |
    sed 's/^stat:://' | tr -s ' ' | tr '\n' ' ')
  local features
  features=$(grep -oE "ft: [0-9]+" "$OUT/$t.log" | tail -n 1)
  echo "fuzz: $t: no fault; $features; $stats"
}

mkdir -p "$OUT/scratch"
# The readers' files (a save, an archive) are written in a scratch directory
# under $OUT; a crashed run leaves its own there.
export GH_TEST_OUTPUT_DIR="$OUT/scratch"
if [ "${1:-}" = "--check" ]; then
  failed=0
  for t in ${2:-$(targets)}; do
    replay "$t" || failed=1
    # From the checked-in seeds alone, so every run is the same.
    scratch=$(mktemp -d)
    run "$t" "$scratch" -seed=1 -runs="$(check_runs "$t")" || failed=1
    rm -rf "$scratch"
  done
  [ $failed -eq 0 ] && echo "fuzz: every corpus replayed and every target fuzzed clean"
  exit $failed
fi

TARGET=${1:-}
SECONDS_EACH=${2:-60}
if [ -n "$TARGET" ] && [ ! -f "fuzz/$TARGET.cpp" ]; then
  echo "fuzz: no target $TARGET; the targets are: $(targets | tr '\n' ' ')" >&2
  exit 2
fi
failed=0
for t in ${TARGET:-$(targets)}; do
  run "$t" "$OUT/$t/corpus" -max_total_time="$SECONDS_EACH" || failed=1
done
exit $failed
