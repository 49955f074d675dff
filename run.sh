#!/usr/bin/env bash
# Installs what is missing, builds the program (only the program and what its package installs:
# the tests are ./test.sh's), and opens Vantelio.
set -euo pipefail
source "$(dirname "$0")/scripts/common.sh"
ensure_packages "${VANTELIO_PACKAGES[@]}"
mkdir -p "$VANTELIO_ROOT/build"
log="$VANTELIO_ROOT/build/run-build.log"
if [ ! -x "$VANTELIO_ROOT/build/ui/vantelio" ]; then
    echo "Building Vantelio: the first time takes about a minute (less on a machine with many cores)."
fi
# The build's own output goes to a log; the terminal shows how far it is.
progress() {
    local line shown=false
    while IFS= read -r line; do
        echo "$line" >>"$log"
        # Step 0 is the build tool's own check of the sources, not a step of the build.
        if [[ $line =~ ^\[([0-9]+)/([0-9]+)\] ]] && [ "${BASH_REMATCH[1]}" != 0 ]; then
            printf '\r  step %s of %s' "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}"
            shown=true
        elif [[ $line == *"no work to do"* ]]; then
            echo "Vantelio is up to date: nothing to build."
        fi
    done
    if $shown; then
        printf '\n'
    fi
}
: >"$log"
if ! build_tree "$VANTELIO_ROOT/build" $(cmake_options) -- vantelio vantelio_manual 2>&1 | progress; then
    echo "The build failed; its output is in $log:" >&2
    tail -n 30 "$log" >&2
    exit 1
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "Vantelio is built, but there is no display to open its window on (DISPLAY and WAYLAND_DISPLAY are not set). Start it from a desktop session: $VANTELIO_ROOT/build/ui/vantelio" >&2
    exit 1
fi
# The program itself says so in one line when the display does not answer.
exec "$VANTELIO_ROOT/build/ui/vantelio"
