#!/usr/bin/env bash
# A termination request during a long run ends the program with status 0, for SIGTERM, SIGINT
# and SIGHUP. The run is started by real clicks (xdotool), 2 s before the signal.
# usage: quit_during_a_run.sh VANTELIO   (with VANTELIO_DESKTOP_SESSION=1, on a display with a
# window manager)
set -euo pipefail
if [ "${VANTELIO_DESKTOP_SESSION:-}" != 1 ] || [ -z "${DISPLAY:-}" ]; then
    echo "skipped: run by scripts/desktop_session.sh on a virtual display with a window manager"
    exit 77
fi
program=$1
failed=0

# Pixel positions of the controls in the designer's client area, from their places in twips (15
# twips a pixel); the menu bar above it moves them down by its height.
example=(952 96)        # "Dati Esempio"
design=(920 248)        # "Calcola C"
capacitance=(184 444)   # C [nF]
periods=(424 364)       # NI
run=(184 528)           # "Grafici"

for signal in TERM INT HUP; do
    LANG=C.UTF-8 LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb "$program" >/dev/null 2>&1 &
    pid=$!
    window=
    for _ in $(seq 100); do
        window=$(xdotool search --onlyvisible --pid "$pid" --name '^Vantelio$' 2>/dev/null | head -n 1) || true
        [ -n "$window" ] && break
        sleep 0.1
    done
    if [ -z "$window" ]; then
        echo "FAILED: SIG$signal: the main window did not open"
        kill -KILL "$pid" 2>/dev/null || true
        failed=1
        continue
    fi
    # The window is the client area (570 pixels high) and the bar above it.
    bar=$(($(xwininfo -id "$window" | awk '/^ *Height:/ { print $2 }') - 570))
    click() { xdotool mousemove --sync --window "$window" "$1" $(($2 + bar)) click 1; sleep 0.3; }
    click "${example[@]}"
    click "${design[@]}"
    click "${capacitance[@]}"; xdotool key ctrl+a; xdotool type 1e7
    click "${periods[@]}"; xdotool key ctrl+a; xdotool type 1000000
    click "${run[@]}"
    sleep 2
    if [ -z "$(xdotool search --onlyvisible --name '^Simulazione in corso$' 2>/dev/null)" ]; then
        echo "FAILED: SIG$signal: no run in progress after 2 s"
        failed=1
    fi
    start=$(date +%s%N)
    kill "-$signal" "$pid"
    # A bound against a hang, not a figure to meet: the time is printed.
    status=0
    for _ in $(seq 500); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.01
    done
    if kill -0 "$pid" 2>/dev/null; then
        echo "FAILED: SIG$signal: still running 5 s after the signal"
        kill -KILL "$pid"
        failed=1
        continue
    fi
    wait "$pid" || status=$?
    elapsed=$((($(date +%s%N) - start) / 1000000))
    if [ "$status" -ne 0 ]; then
        echo "FAILED: SIG$signal during a run: status $status after $elapsed ms"
        failed=1
    else
        echo "passed: SIG$signal during a run: status 0 after $elapsed ms"
    fi
done
exit $failed
