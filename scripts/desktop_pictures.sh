#!/usr/bin/env bash
# Pictures of the program on a real display: a virtual X server with the openbox window manager,
# the program driven by real input (xdotool) through "Dati Esempio", "Calcola C" and "Grafici",
# the pointer then resting over the plot for the read-out's tooltip. For the README, and to look
# at the windows at other screen sizes and scales.
# usage: scripts/desktop_pictures.sh PROGRAM OUT_DIR [WIDTHxHEIGHT] [SCALE]
# writes OUT_DIR/main-window.png, waveform-window.png, waveform-tooltip.png, screen.png and
# design-curve.png (C swept around the example's, with the value that meets the target) and
# waveform-comparison.png (the example kept as a reference, a run at 2 x C over it, two cursors)
# needs: xvfb openbox xdotool imagemagick (Debian packages)
set -euo pipefail
program=$1
out=$2
screen=${3:-1920x1080}
scale=${4:-1}
mkdir -p "$out"
source "$(dirname "$0")/virtual_desktop.sh"
start_virtual_desktop "$screen"
LANG=it_IT.UTF-8 LC_ALL=it_IT.UTF-8 QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$scale "$program" >"$out/program.log" 2>&1 &
app=$!
VIRTUAL_DESKTOP_ALSO=$app

# The window of the program with the given title, once it is mapped.
window() {
    local id=
    for _ in $(seq 100); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
        [ -n "$id" ] && break
        sleep 0.1
    done
    echo "$id"
}
# A click at a point of the main window's designer area given in twips (15 to the pixel at scale
# 1), under its menu bar: the window is the area (8550 twips high) and the bar above it.
click() {
    local x y bar
    bar=$(xwininfo -id "$1" | awk -v s="$scale" '/^  Height/ { printf "%d", $NF - 8550 / 15 * s }')
    x=$(awk -v t="$2" -v s="$scale" 'BEGIN { printf "%d", t / 15 * s }')
    y=$(awk -v t="$3" -v s="$scale" -v b="$bar" 'BEGIN { printf "%d", t / 15 * s + b }')
    xdotool mousemove --sync --window "$1" "$x" "$y" click 1
    sleep 0.4
}
# A window's client area as the screen shows it, anything over it (a tooltip) included.
shot() {
    local geometry
    geometry=$(xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        /^  Width/ { w = $NF } /^  Height/ { h = $NF } END { printf "%dx%d+%d+%d", w, h, x, y }')
    import -window root -crop "$geometry" +repage "$out/$2"
}

main=$(window Vantelio)
sleep 0.5
click "$main" 14287 1447   # Dati Esempio
click "$main" 13807 3727   # Calcola C
shot "$main" main-window.png
click "$main" 2767 7927    # Grafici
waveforms=$(window "Forme d.onda reali")
sleep 1.5
shot "$waveforms" waveform-window.png
# The pointer over the pulse: the read-out's tooltip, on the whole display.
xdotool mousemove --sync --window "$waveforms" "$(awk -v s="$scale" 'BEGIN { printf "%d", 260 * s }')" \
    "$(awk -v s="$scale" 'BEGIN { printf "%d", 80 * s }')"
sleep 0.3
xdotool mousemove_relative 1 0
sleep 1.5
import -window root "$out/screen.png"
shot "$waveforms" waveform-tooltip.png

# The design curve of the example's run: Ctrl+K, then Enter in "Da" runs the points around its
# C; Alt+F4 closes it again.
xdotool windowactivate --sync "$waveforms" key ctrl+k
curve=$(window "Curva di progetto.*")
xdotool windowactivate --sync "$curve" key Return
sleep 3
shot "$curve" design-curve.png
xdotool windowactivate --sync "$curve" key alt+F4
sleep 0.5

# Comparing: the run kept (Ctrl+R), C doubled in its field and run again, then cursor A on the
# falling edge and cursor B (Shift) where Vo has risen back near zero.
xdotool windowactivate --sync "$waveforms" key ctrl+r
sleep 0.3
click "$main" 2767 6667    # Text10, C
xdotool key ctrl+a type --delay 20 "4.342E-01"
click "$main" 2767 7927    # Grafici
sleep 1.5
at() { awk -v p="$1" -v s="$scale" 'BEGIN { printf "%d", p * s }'; }
xdotool mousemove --sync --window "$waveforms" "$(at 510)" "$(at 400)" click 1
sleep 0.3
xdotool mousemove --sync --window "$waveforms" "$(at 560)" "$(at 400)" keydown shift click 1 keyup shift
sleep 0.8
shot "$waveforms" waveform-comparison.png

echo "pictures in $out"
