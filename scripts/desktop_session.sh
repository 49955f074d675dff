#!/usr/bin/env bash
# Runs the desktop-session test on a virtual X display with the openbox window manager.
# usage: scripts/desktop_session.sh BUILD_DIR
set -euo pipefail
build=$1
source "$(dirname "$0")/virtual_desktop.sh"
start_virtual_desktop 1600x1200
cd "$build"
VANTELIO_DESKTOP_SESSION=1 LC_ALL=C.UTF-8 ctest --output-on-failure -L desktop
# Under metacity too (as mutter on X11), on a desktop of its own: it raises no window that has
# the keyboard already, and stacks a new window that does not take the keyboard under the active
# one. Every case but the drag of a title bar, which metacity does not follow from XTest's
# pointer on this virtual display (the window stays, with or without the program running).
(
    start_virtual_desktop 1600x1200 metacity
    VANTELIO_DESKTOP_SESSION=1 LC_ALL=C.UTF-8 tests/desktop_session_test \
        --gtest_filter='-*ALongRunKeepsTheWindowsAlive*'
)
# Under xfwm4 too, on a desktop of its own. With its settings as they come, xfwm4 activates a window
# whose program raises it (there is no raise without the keyboard: it has no _NET_RESTACK_WINDOW),
# so the two cases that check the keyboard stays in the main window after "Grafici" are left out.
(
    start_virtual_desktop 1600x1200 xfwm4
    VANTELIO_DESKTOP_SESSION=1 LC_ALL=C.UTF-8 tests/desktop_session_test \
        --gtest_filter='-*ASecondGraficiBringsTheWaveformWindowToTheFront*:*AClickIntoTheActiveMainWindowBringsItUp*'
)
# The example on each screen the program is looked at on, with a picture of each state in
# desktop-pictures/ of the build directory.
mkdir -p desktop-pictures
for screen in 1920x1080:1 1366x768:1.25 1024x768:1 3840x2160:2; do
    (
        start_virtual_desktop "${screen%:*}"
        VANTELIO_DESKTOP_SESSION=1 LC_ALL=C.UTF-8 QT_SCALE_FACTOR="${screen#*:}" \
            VANTELIO_DESKTOP_PICTURES="$PWD/desktop-pictures" tests/desktop_session_test \
            --gtest_filter='*TheExampleOnThisScreen*'
    )
done
