#!/usr/bin/env bash
# Installs what is missing, builds, and opens Vantelio.
set -euo pipefail
source "$(dirname "$0")/scripts/common.sh"
ensure_packages "${VANTELIO_PACKAGES[@]}"
build_tree "$VANTELIO_ROOT/build" $(cmake_options)
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "Vantelio is built, but there is no display to open its window on (DISPLAY and WAYLAND_DISPLAY are not set)." >&2
    echo "Start it from a desktop session: $VANTELIO_ROOT/build/ui/vantelio" >&2
    exit 1
fi
exec "$VANTELIO_ROOT/build/ui/vantelio"
