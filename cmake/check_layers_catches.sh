#!/bin/sh
# The layer check on its fixture: it must fail, naming each wrong include and no allowed one.
#   check_layers_catches.sh CMAKE FIXTURE_FOLDER CHECK_SCRIPT
cmake="$1"; fixture="$2"; check="$3"
if out=$("$cmake" -DROOT="$fixture" -P "$check" 2>&1); then
  echo "the check passed a tree with wrong includes"; exit 1
fi
out=$(printf '%s' "$out" | tr -s ' \n' '  ')
for wrong in "core/upward.h" "core/harness_in_rules.cpp" "overtime/other_groups_form.cpp"; do
  case "$out" in *"$wrong"*) ;; *) echo "not caught: $wrong"; exit 1 ;; esac
done
case "$out" in *allowed_test*) echo "a test's own include was refused"; exit 1 ;; esac
