#!/usr/bin/env bash
# Start-up failures say what is missing in one line of the program's own and end with status 1,
# not with the toolkit's abort (134).
# usage: startup_messages.sh VANTELIO
set -uo pipefail
program=$1
failed=0
check() {  # NAME EXPECTED-LINE ENV...
    local name=$1 expected=$2
    shift 2
    local out status
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$@" "$program" 2>&1 </dev/null)
    status=$?
    if [ $status -eq 0 ] || [ $status -eq 134 ] || ! grep -qF "$expected" <<<"$out"; then
        echo "FAILED: $name: status $status, output:"
        echo "$out"
        failed=1
    else
        echo "passed: $name: status $status: $(grep -F "$expected" <<<"$out")"
    fi
}
check "an unknown platform" 'la piattaforma grafica "bogus" scelta con QT_QPA_PLATFORM non esiste' QT_QPA_PLATFORM=bogus
check "X11 without a display" "Vantelio: nessun display grafico risponde (DISPLAY=non impostato)" QT_QPA_PLATFORM=xcb DISPLAY=
# Where the toolkit's Wayland support is not installed.
if [ -z "$(find /usr/lib -path '*qt6/plugins/platforms/libqwayland*' 2>/dev/null | head -n 1)" ]; then
    check "Wayland without its plugin" "installa il pacchetto qt6-wayland" QT_QPA_PLATFORM=wayland
    check "a Wayland session without the plugin" "installa il pacchetto qt6-wayland" WAYLAND_DISPLAY=wayland-0
fi
# No display at all: the one line alone, nothing of the toolkit before it.
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_RUNTIME_DIR "$program" 2>&1 </dev/null)
if [ "$(wc -l <<<"$out")" -ne 1 ] || ! grep -q "^Vantelio: nessun display grafico risponde" <<<"$out"; then
    echo "FAILED: no display: more than the one line:"
    echo "$out"
    failed=1
else
    echo "passed: no display: $out"
fi
exit $failed
