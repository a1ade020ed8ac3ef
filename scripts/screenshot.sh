#!/usr/bin/env bash
# Saves a PNG of a window of the program, drawn offscreen (no display needed), for review of the look.
#   scripts/screenshot.sh                 the main window: build/screenshots/main-window.png
#   scripts/screenshot.sh FORM [FILE]     the registered form of that class name (frmParametri,
#                                         frmCompStraord...), shown over the main window as its
#                                         menu shows it: default build/screenshots/FORM.png
#   scripts/screenshot.sh FILE.png        the main window, into FILE.png
# TOLVARINE_ROOT names the data root to draw from (the form shows its data); without it a
# throw-away one is used, so that the picture does not depend on local data.
set -euo pipefail
cd "$(dirname "$0")/.."
form=""
out=""
case "${1:-}" in
  "") ;;
  *.png|*/*) out="$1" ;;
  *) form="$1"; out="${2:-}" ;;
esac
if [ -z "$out" ]; then
  out="build/screenshots/${form:-main-window}.png"
fi
mkdir -p "$(dirname "$out")"
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j "$(nproc)" --target borvantide >/dev/null
if [ -n "${TOLVARINE_ROOT:-}" ]; then
  root="$TOLVARINE_ROOT"
else
  root="$(mktemp -d)"
  trap 'rm -rf "$root"' EXIT
fi
args=(--screenshot "$out")
if [ -n "$form" ]; then args+=(--form "$form"); fi
TOLVARINE_ROOT="$root" QT_QPA_PLATFORM=offscreen ./build/release/desktop/borvantide "${args[@]}"
echo "$out"
