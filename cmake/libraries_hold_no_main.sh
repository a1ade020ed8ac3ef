#!/bin/sh
# Fails when a library holds a main(): a program of its own built into it (a start-up timer, a
# runner) would go into every program that links the library.
#   libraries_hold_no_main.sh LIBRARY.a ...
status=0
for library in "$@"; do
  if nm --defined-only "$library" 2>/dev/null | grep -Eq ' T main$'; then
    echo "$library holds a main()" >&2
    status=1
  fi
done
exit $status
