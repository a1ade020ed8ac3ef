#!/usr/bin/env bash
# Saves a PNG of the main window, drawn offscreen (no display needed), for review of the look.
#   scripts/screenshot.sh [FILE]    default: build/screenshots/main-window.png
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-build/screenshots/main-window.png}"
mkdir -p "$(dirname "$out")"
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j "$(nproc)" --target borvantide >/dev/null
# A throw-away data root unless one is given, so that the picture does not depend on local data.
if [ -n "${TOLVARINE_ROOT:-}" ]; then
  root="$TOLVARINE_ROOT"
else
  root="$(mktemp -d)"
  trap 'rm -rf "$root"' EXIT
fi
TOLVARINE_ROOT="$root" QT_QPA_PLATFORM=offscreen ./build/release/desktop/borvantide --screenshot "$out"
echo "$out"
