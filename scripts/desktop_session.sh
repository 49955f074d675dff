#!/usr/bin/env bash
# Runs the desktop-session test on a virtual X display with the openbox window manager.
# usage: scripts/desktop_session.sh BUILD_DIR
set -euo pipefail
build=$1
numfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$numfile" >/dev/null 2>&1 &
xvfb=$!
wm=
trap 'kill $wm $xvfb 2>/dev/null || true; rm -f "$numfile"' EXIT
for _ in $(seq 100); do [ -s "$numfile" ] && break; sleep 0.1; done
export DISPLAY=:$(head -n 1 "$numfile")
openbox >/dev/null 2>&1 &
wm=$!
# openbox is ready once it owns the window-manager selection.
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done
cd "$build"
VANTELIO_DESKTOP_SESSION=1 LC_ALL=C.UTF-8 ctest --output-on-failure -L desktop
