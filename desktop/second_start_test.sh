#!/bin/sh
# A second start on a data root the program already holds: told on standard error (and in a box,
# closed by --quit-after-start), ends with status 3, and changes nothing in the root.
program="$1"
root=$(mktemp -d) || exit 1
trap 'rm -rf "$root"' EXIT
# The program locks the root folder itself.
exec 9<"$root"
flock -n 9 || { echo "the lock could not be taken for the test"; exit 1; }
printf 'BORVJRN3 a save under way' > "$root/.journal"
told=$(TOLVARINE_ROOT="$root" "$program" --quit-after-start 2>&1 9>&-)
status=$?
[ "$status" -eq 3 ] || { echo "ended with $status: $told"; exit 1; }
case "$told" in
  *"Il programma è già aperto su questi dati: $root"*) ;;
  *) echo "told: $told"; exit 1 ;;
esac
[ "$(ls -A "$root" | tr '\n' ' ')" = ".journal " ] || { ls -A "$root"; exit 1; }
[ "$(cat "$root/.journal")" = "BORVJRN3 a save under way" ] || { echo "the journal was touched"; exit 1; }
