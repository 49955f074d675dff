# Sourced by the scripts that need a desktop: start_virtual_desktop WIDTHxHEIGHT [WM] starts a
# virtual X server of that size with a window manager (openbox, metacity or xfwm4), exports DISPLAY once
# it is ready,
# and stops both when the calling script exits (with whatever else is in VIRTUAL_DESKTOP_ALSO,
# a list of process ids to end first).

start_virtual_desktop() {
    local numfile
    numfile=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp 3>"$numfile" >/dev/null 2>&1 &
    virtual_desktop_xvfb=$!
    virtual_desktop_wm=
    VIRTUAL_DESKTOP_ALSO=${VIRTUAL_DESKTOP_ALSO:-}
    # The program's settings and autosaves in folders of this desktop's own: nothing the user's
    # sessions (or an earlier run that was killed) left behind shows up in it.
    virtual_desktop_home=$(mktemp -d)
    export XDG_CONFIG_HOME=$virtual_desktop_home/config XDG_DATA_HOME=$virtual_desktop_home/data
    trap 'kill $VIRTUAL_DESKTOP_ALSO $virtual_desktop_wm $virtual_desktop_xvfb 2>/dev/null || true; rm -rf "$virtual_desktop_home"' EXIT
    for _ in $(seq 100); do [ -s "$numfile" ] && break; sleep 0.1; done
    export DISPLAY=:$(head -n 1 "$numfile")
    rm -f "$numfile"
    case "${2:-openbox}" in
        metacity) metacity --replace >/dev/null 2>&1 & ;;
        # xfwm4 reads its settings through xfconf, on a session bus of its own.
        xfwm4) dbus-launch --exit-with-session xfwm4 --replace --compositor=off >/dev/null 2>&1 & ;;
        *) openbox >/dev/null 2>&1 & ;;
    esac
    virtual_desktop_wm=$!
    # The window manager is ready once it owns the window-manager selection.
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.1
    done
}
