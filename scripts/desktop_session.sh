#!/usr/bin/env bash
# Runs the desktop-session test on a virtual X display with the openbox window manager.
# usage: scripts/desktop_session.sh BUILD_DIR
set -euo pipefail
build=$1
source "$(dirname "$0")/virtual_desktop.sh"
start_virtual_desktop 1600x1200
cd "$build"
VANTELIO_DESKTOP_SESSION=1 LC_ALL=C.UTF-8 ctest --output-on-failure -L desktop
