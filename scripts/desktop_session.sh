#!/usr/bin/env bash
# Runs the desktop-session test on a virtual X display with the openbox window manager.
# usage: scripts/desktop_session.sh BUILD_DIR
set -euo pipefail
build=$1
source "$(dirname "$0")/virtual_desktop.sh"
start_virtual_desktop 1600x1200
cd "$build"
VANTELIO_DESKTOP_SESSION=1 LC_ALL=C.UTF-8 ctest --output-on-failure -L desktop
# Under metacity too (as mutter on X11), which raises no window that has the keyboard already:
# the click that brings a covered window up, on a desktop of its own.
(
    start_virtual_desktop 1600x1200 metacity
    VANTELIO_DESKTOP_SESSION=1 LC_ALL=C.UTF-8 tests/desktop_session_test \
        --gtest_filter='*ActiveMainWindowBringsItUp*'
)
