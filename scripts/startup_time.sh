#!/usr/bin/env bash
# Start-up time of the program: from process start to the main window shown and idle, measured
# with --quit-after-start on the release build, RUNS times (default 20) on a throw-away data root
# that holds an institution (a normal day's start, without the first-start questions). Beside it,
# in the same run and by turns, the baseline: the same window as the program's at start drawn by
# Qt alone, every menu and item, in the program's style and with its libraries, none of its code
# (borv_startup_same_window). Prints both medians and ranges in milliseconds and their ratio
# against the goal of at most 1.10, and exits 1 when over. Timed by the same turns and told for
# comparison only: Qt alone showing a bare window that carries nothing of the program, no look,
# menu or form (borv_startup_baseline).
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-20}"
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j "$(nproc)" --target borvantide borv_startup_baseline borv_startup_same_window >/dev/null
root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
export TOLVARINE_ROOT="$root" QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
./build/release/desktop/borvantide --quit-after-start 2>/dev/null   # sets up the data root
printf '%-60s' "COMUNE DI BORVANTIDE" > "$root/Params/Ente.dat"
./build/release/desktop/borvantide --quit-after-start 2>/dev/null   # warms the caches alike for both

# In microseconds: a start of some 25 ms is judged to a tenth of a millisecond, not to 4 %.
micros() {
  local start
  start=$(date +%s%N)
  "$@" 2>/dev/null
  echo $(( ($(date +%s%N) - start) / 1000 ))
}
program=()
baseline=()
sameWindow=()
for _ in $(seq "$runs"); do
  program+=("$(micros ./build/release/desktop/borvantide --quit-after-start)")
  baseline+=("$(micros ./build/release/desktop/borv_startup_baseline)")
  sameWindow+=("$(micros ./build/release/desktop/borv_startup_same_window)")
done
median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int(NR / 2) + 1] }'; }
range() { printf '%s\n' "$@" | sort -n | awk 'NR == 1 { lo = $1 } { hi = $1 } END { printf "min %.1f, max %.1f", lo / 1000, hi / 1000 }'; }
ms() { awk -v us="$1" 'BEGIN { printf "%.1f", us / 1000 }'; }
p=$(median "${program[@]}")
w=$(median "${sameWindow[@]}")
b=$(median "${baseline[@]}")
echo "start-up to idle main window: median $(ms "$p") ms ($(range "${program[@]}")) over $runs runs"
echo "the same window drawn by Qt alone, with the program's libraries: median $(ms "$w") ms ($(range "${sameWindow[@]}")) over $runs runs"
awk -v p="$p" -v b="$b" -v runs="$runs" 'BEGIN { printf "bare Qt window: median %.1f ms over %d runs; the program %.2f of it (for comparison)\n", b / 1000, runs, (b > 0) ? p / b : 0 }'
awk -v p="$p" -v w="$w" 'BEGIN { r = (w > 0) ? p / w : 0; printf "ratio to the same window by Qt alone %.2f (goal 1.10): %s\n", r, (w > 0 && r <= 1.1 ? "ok" : "OVER"); exit (w > 0 && r <= 1.1) ? 0 : 1 }'
