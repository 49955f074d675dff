#!/usr/bin/env bash
# Builds the Debian package in BUILD_DIR and checks it as a user's system would meet it: its file
# list and control fields, the menu entry and the AppStream metadata with their validators, and
# the unpacked program, which must start, open its main window and quit cleanly; lintian
# --pedantic reports no error and no warning.
# usage: scripts/check_package.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
fail() {
    echo "package check: $*" >&2
    exit 1
}

(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls -t "$build"/vantelio_*.deb | head -n 1)
echo "-- $(basename "$deb")"

files=$(dpkg-deb -c "$deb" | awk '{print $6}')
for path in ./usr/bin/vantelio ./usr/share/applications/it.vantelio.vantelio.desktop \
    ./usr/share/metainfo/it.vantelio.vantelio.metainfo.xml ./usr/share/mime/packages/it.vantelio.vantelio.xml \
    ./usr/share/man/man1/vantelio.1.gz \
    ./usr/share/man/it/man1/vantelio.1.gz ./usr/share/doc/vantelio/copyright ./usr/share/doc/vantelio/changelog.gz \
    ./usr/share/icons/hicolor/{16x16,32x32,48x48,64x64,128x128,256x256}/apps/vantelio.png; do
    grep -qx "$path" <<<"$files" || fail "$path is missing"
done
if grep -v -e '/$' -e '^./usr/bin/vantelio$' -e '^./usr/share/' <<<"$files"; then
    fail "files outside the program's own"
fi

depends=$(dpkg-deb -f "$deb" Depends)
for dependency in fonts-liberation libqt6widgets6 libqt6gui6 libqt6core6 libc6; do
    grep -q "\\b$dependency\\b" <<<"$depends" || fail "Depends lacks $dependency: $depends"
done
[ "$(dpkg-deb -f "$deb" Section)" = electronics ] || fail "section is not electronics"
[ "$(dpkg-deb -f "$deb" Recommends)" = qt6-wayland ] || fail "Recommends is not qt6-wayland"
[ -n "$(dpkg-deb -f "$deb" Maintainer)" ] || fail "no maintainer"
[ -z "$(dpkg-deb -f "$deb" Homepage)" ] || fail "a homepage field"
[ "$(dpkg-deb -f "$deb" Description | wc -l)" -ge 3 ] || fail "no long description"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# The unpacked program's settings and autosaves stay in the scratch folder.
export XDG_CONFIG_HOME=$scratch/config XDG_DATA_HOME=$scratch/data
dpkg-deb -x "$deb" "$scratch"
# Nothing to report: not an error, a warning or a hint.
report=$(desktop-file-validate "$scratch/usr/share/applications/it.vantelio.vantelio.desktop" 2>&1) ||
    fail "desktop-file-validate: $report"
[ -z "$report" ] || fail "desktop-file-validate: $report"
report=$(appstreamcli validate --no-net --pedantic "$scratch/usr/share/metainfo/it.vantelio.vantelio.metainfo.xml" 2>&1) ||
    fail "appstreamcli: $report"
grep -q '^[EWIP]:' <<<"$report" && fail "appstreamcli: $report"
# The project files' type: *.vantelio is application/x-vantelio-project, and the menu entry opens it.
cp -r "$scratch/usr/share/mime" "$scratch/mime"
update-mime-database "$scratch/mime" >/dev/null 2>&1 || fail "update-mime-database refuses the type"
grep -qx 'application/x-vantelio-project:\*\.vantelio' "$scratch/mime/globs" ||
    fail "*.vantelio is not application/x-vantelio-project"
grep -qx 'MimeType=application/x-vantelio-project;' "$scratch/usr/share/applications/it.vantelio.vantelio.desktop" ||
    fail "the menu entry does not open project files"
for page in man1 it/man1; do
    zcat "$scratch/usr/share/man/$page/vantelio.1.gz" | groff -ww -man -z 2>&1 | { ! grep .; } ||
        fail "$page: manual page warnings"
    # Plain ASCII with groff escapes: the page reads the same under LANG=C.
    zcat "$scratch/usr/share/man/$page/vantelio.1.gz" | LC_ALL=C grep -q -P '[^\x00-\x7F]' &&
        fail "$page: characters beyond ASCII in the manual page"
done
report=$(lintian --pedantic --allow-root "$deb" 2>&1) || fail "lintian: $report"
grep -q '^[EW]:' <<<"$report" && fail "lintian: $report"

# The unpacked program: it starts on the offscreen platform, keeps running, and a termination
# request ends it through its event loop with status 0.
QT_QPA_PLATFORM=offscreen "$scratch/usr/bin/vantelio" 2>"$scratch/stderr" &
program=$!
sleep 2
kill -0 $program 2>/dev/null || fail "the unpacked program ended by itself: $(cat "$scratch/stderr")"
kill -TERM $program
status=0
wait $program || status=$?
[ $status -eq 0 ] || fail "the unpacked program quit with status $status"

# On a virtual display, its main window appears.
numfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$numfile" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$numfile" ] && break; sleep 0.1; done
display=:$(head -n 1 "$numfile")
rm -f "$numfile"
# Whether a window whose line in the display's tree has the text appears within 10 s.
window_appears() {
    for _ in $(seq 50); do
        DISPLAY=$display xwininfo -root -tree 2>/dev/null | grep -qF "$1" && return 0
        sleep 0.2
    done
    return 1
}
DISPLAY=$display QT_QPA_PLATFORM=xcb "$scratch/usr/bin/vantelio" 2>>"$scratch/stderr" &
program=$!
# The window's WM_CLASS class is the desktop entry's StartupWMClass, so that docks match them.
wm_class=$(sed -n 's/^StartupWMClass=//p' "$scratch/usr/share/applications/it.vantelio.vantelio.desktop")
shown=false
window_appears "\"Vantelio\": (\"vantelio\" \"$wm_class\")" && shown=true
kill -TERM $program
status=0
wait $program || status=$?
# "vantelio file.vantelio", as the menu entry's %f runs it: the project opens, its name in the
# caption.
example=$(cd "$(dirname "$0")/.." && pwd)/docs/esempio.vantelio
DISPLAY=$display QT_QPA_PLATFORM=xcb "$scratch/usr/bin/vantelio" "$example" 2>>"$scratch/stderr" &
opener=$!
opened=false
window_appears '"Vantelio - esempio.vantelio"' && opened=true
kill -TERM $opener
wait $opener || true
kill $xvfb 2>/dev/null || true
$opened || fail "vantelio $example did not open the project"
$shown || fail "no main window appeared"
[ $status -eq 0 ] || fail "the program quit with status $status on the display"
echo "-- the package installs the program, its menu entry, icons, metadata and manual page; it runs"
