#!/usr/bin/env bash
# Measures the waveform window's interactions by real input on a virtual X display with the
# openbox window manager (bench/desktop_bench.cpp): figures for reading, not checked.
# usage: scripts/desktop_bench.sh BUILD_DIR
set -euo pipefail
build=$1
source "$(dirname "$0")/virtual_desktop.sh"
start_virtual_desktop 1600x1200
LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb "$build/bench/vantelio_desktop_bench" 2>&1 | grep -E '^(BM_|-|Benchmark)'
