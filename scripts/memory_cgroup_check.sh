#!/bin/sh
# The runs near the memory's limit (tests/ui/memory_limit_test.cpp), each in a memory cgroup of
# its own, 400 MB by default (VANTELIO_CGROUP_LIMIT), with no swap: whether the program is ever
# killed, and the most memory the group used. Needs root and cgroup v2 or the v1 memory controller;
# outside the default run. Usage: scripts/memory_cgroup_check.sh [build directory]
set -eu
build=${1:-build}
limit=${VANTELIO_CGROUP_LIMIT:-400M}
test=$build/tests/memory_limit_test
[ -x "$test" ] || { echo "no $test: build first" >&2; exit 2; }
if [ -f /sys/fs/cgroup/cgroup.controllers ]; then
  version=2
  root=/sys/fs/cgroup
else
  version=1
  root=/sys/fs/cgroup/memory
fi
[ -w "$root" ] || { echo "the memory cgroups at $root are not writable: run as root" >&2; exit 2; }

status=0
for check in GraficiDuringASweepNearTheLimitRunsOrIsRefused ACurveOfTheLargestRunsCircuitCompletesEveryPoint; do
  group=$root/vantelio-memory-check-$$
  mkdir "$group"
  if [ $version = 2 ]; then
    echo "$limit" >"$group/memory.max"
    echo 0 >"$group/memory.swap.max" 2>/dev/null || true
  else
    echo "$limit" >"$group/memory.limit_in_bytes"
    echo "$limit" >"$group/memory.memsw.limit_in_bytes" 2>/dev/null || true
  fi
  echo "== $check, in $limit"
  set +e
  sh -c 'echo $$ >"$1/cgroup.procs" && shift && exec "$@"' sh "$group" \
    env VANTELIO_MEMORY_CHECK=1 QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 \
    "$test" --gtest_filter="MemoryLimitTest.$check" 2>&1
  result=$?
  set -e
  if [ $version = 2 ]; then
    peak=$(cat "$group/memory.peak" 2>/dev/null || echo "?")
    kills=$(awk '$1 == "oom_kill" { print $2 }' "$group/memory.events")
  else
    peak=$(cat "$group/memory.max_usage_in_bytes")
    kills=$(awk '$1 == "oom_kill" { print $2 }' "$group/memory.oom_control")
  fi
  echo "most memory used: $peak bytes; killed for memory: ${kills:-0} times"
  [ "${kills:-0}" = 0 ] && [ $result = 0 ] || status=1
  rmdir "$group"
done
exit $status
