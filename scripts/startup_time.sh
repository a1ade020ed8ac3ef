#!/usr/bin/env bash
# Start-up time of the program: from process start to the main window shown and idle, measured
# with --quit-after-start on the release build, RUNS times (default 20) on a throw-away data root
# that the first run sets up. Prints the median and the range in milliseconds.
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-20}"
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j "$(nproc)" --target borvantide >/dev/null
root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
export TOLVARINE_ROOT="$root" QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
./build/release/desktop/borvantide --quit-after-start 2>/dev/null   # sets up the data root
times=()
for _ in $(seq "$runs"); do
  start=$(date +%s%N)
  ./build/release/desktop/borvantide --quit-after-start 2>/dev/null
  times+=($(( ($(date +%s%N) - start) / 1000000 )))
done
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
echo "start-up to idle main window: median ${sorted[$(( runs / 2 ))]} ms (min ${sorted[0]}, max ${sorted[$(( runs - 1 ))]}) over $runs runs"
