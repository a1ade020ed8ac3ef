#!/bin/sh
# A hundred first starts of the program, each on an empty data root of its own, on a busy machine:
# four at a time beside busy loops on half the processors. Each is started as a script or a service
# starts it: from a terminal (one of its own, made by script(1), that stops a background process
# writing to it) by timeout, which runs it in a process group of its own, not the terminal's
# foreground. Every start must end by itself with status 0 within the bound, far above the slowest
# start; the first one that does not ends the test, with what it wrote.
program="$1"
starts="${2:-100}"
bound=60
work=$(mktemp -d) || exit 1
burners=""
cleanup() {
  for pid in $burners; do kill "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
for _ in $(seq "$(( $(nproc) / 2 ))"); do
  ( while :; do :; done ) &
  burners="$burners $!"
done

start() {
  root="$work/root$1"
  mkdir "$root" || return 1
  # The shell goes on after timeout (and so forks it rather than becoming it), as a script does.
  script -qec "stty tostop; TOLVARINE_ROOT='$root' timeout -k 5 $bound '$program' --quit-after-start; exit \$?" \
    /dev/null >"$work/told$1" 2>&1
  status=$?
  if [ "$status" -ne 0 ]; then
    echo "start $1 ended with status $status (124: still running after $bound s)"
    cat "$work/told$1"
    return 1
  fi
  rm -rf "$root" "$work/told$1"
}

n=0
while [ "$n" -lt "$starts" ]; do
  pids=""
  for _ in 1 2 3 4; do
    [ "$n" -lt "$starts" ] || break
    n=$((n + 1))
    start "$n" &
    pids="$pids $!"
  done
  failed=""
  for pid in $pids; do wait "$pid" || failed=1; done
  [ -z "$failed" ] || exit 1
done
echo "$starts first starts, every one ended"
