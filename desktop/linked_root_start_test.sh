#!/bin/sh
# A second start through a link inside a root the program already holds: started on ROOT/link/..,
# the link leading to a folder elsewhere, the system reaches that folder's parent, and the program
# works there alone: it locks it, recovers and saves there, and never touches ROOT, the save under
# way in it or its journal.
program="$1"
base=$(mktemp -d) || exit 1
trap 'rm -rf "$base"' EXIT
root="$base/root"
elsewhere="$base/elsewhere"
mkdir -p "$root" "$elsewhere/inner" || exit 1
ln -s "$elsewhere/inner" "$root/link" || exit 1
# The first copy of the program holds ROOT (it locks the folder itself), a save under way.
exec 9<"$root"
flock -n 9 || { echo "the lock could not be taken for the test"; exit 1; }
printf 'BORVJRN3 a save under way' > "$root/.journal"
told=$(TOLVARINE_ROOT="$root/link/.." "$program" --quit-after-start 2>&1 9>&-)
status=$?
[ "$status" -eq 0 ] || { echo "ended with $status: $told"; exit 1; }
[ "$(ls -A "$root" | tr '\n' ' ')" = ".journal link " ] || { echo "the held root changed:"; ls -A "$root"; exit 1; }
[ "$(cat "$root/.journal")" = "BORVJRN3 a save under way" ] || { echo "the journal of the held root was touched"; exit 1; }
[ -d "$elsewhere/Params" ] || { echo "the program did not work where the root leads: $told"; ls -A "$elsewhere"; exit 1; }
