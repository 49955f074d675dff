# Shared by run.sh and test.sh: installs the Debian packages that are missing, then configures
# and builds a tree incrementally.

VANTELIO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# ensure_packages PKG...: installs those of PKG that are not installed yet.
ensure_packages() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done
    if [ ${#missing[@]} -eq 0 ]; then
        return 0
    fi
    echo "Installing the missing packages: ${missing[*]}"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1 && { [ -t 0 ] || sudo -n true 2>/dev/null; }; then
            sudo=(sudo)
        else
            echo "These packages are missing and cannot be installed without root rights. Run:" >&2
            echo "  sudo apt-get install -y ${missing[*]}" >&2
            exit 1
        fi
    fi
    if ! "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"; then
        "${sudo[@]}" apt-get update &&
            "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}" || {
            echo "Installing failed. Run:" >&2
            echo "  sudo apt-get install -y ${missing[*]}" >&2
            exit 1
        }
    fi
}

# ensure_locale NAME: generates a C library locale (it_IT.UTF-8) for the tests that read numbers
# under it, where the system has the data and the rights; the tests skip without it.
ensure_locale() {
    local name=$1
    if locale -a 2>/dev/null | grep -qix "$(sed 's/UTF-8/utf8/' <<<"$name")"; then
        return 0
    fi
    if [ "$(id -u)" -eq 0 ] && command -v localedef >/dev/null 2>&1; then
        localedef -i "${name%%.*}" -c -f UTF-8 "$name" 2>/dev/null || true
    fi
}

VANTELIO_PACKAGES=(cmake ninja-build g++ qt6-base-dev qt6-svg-dev libgtest-dev libbenchmark-dev fonts-liberation
    clang-format locales qt6-translations-l10n poppler-utils)

# build_tree DIR [CMAKE OPTIONS...] [-- TARGET...]: configures DIR, again whenever its options
# (or the compilers) differ from the last configuration, and builds the targets (all without).
build_tree() {
    local dir=$1
    shift
    local options=() targets=()
    while [ $# -gt 0 ]; do
        if [ "$1" = "--" ]; then
            shift
            targets=("$@")
            break
        fi
        options+=("$1")
        shift
    done
    local wanted="${options[*]} CC=${CC:-} CXX=${CXX:-}"
    if [ ! -f "$dir/build.ninja" ] || [ "$(cat "$dir/.vantelio-options" 2>/dev/null)" != "$wanted" ]; then
        if [ -f "$dir/CMakeCache.txt" ] && ! grep -q "CMAKE_CXX_COMPILER:.*${CXX:-}" "$dir/CMakeCache.txt"; then
            rm -rf "$dir"  # another compiler needs a fresh tree
        fi
        cmake -S "$VANTELIO_ROOT" -B "$dir" -G Ninja "${options[@]}"
        echo "$wanted" >"$dir/.vantelio-options"
    fi
    if [ ${#targets[@]} -gt 0 ]; then
        cmake --build "$dir" --target "${targets[@]}"
    else
        cmake --build "$dir"
    fi
}

# Warnings are errors in CI; -D options given without a value are reset to their defaults, so
# that a tree configured once with CI=true does not keep them afterwards.
cmake_options() {
    if [ "${CI:-}" = "true" ]; then
        echo "-DVANTELIO_WERROR=ON"
    else
        echo "-DVANTELIO_WERROR=OFF"
    fi
}

# explain_skipped DIR: for each test of the last CTest run in DIR that was skipped, why: the line
# the test printed when it skipped ("skipped: ..." of the desktop tests, the message of a
# GoogleTest GTEST_SKIP).
explain_skipped() {
    local log=$1/Testing/Temporary/LastTest.log
    [ -f "$log" ] || return 0
    awk '
        /^[0-9]+\/[0-9]+ Test: / { name = $3 }
        /^skipped: / { sub(/^skipped: /, ""); print "  " name " skipped: " $0 }
        reason { print "  " name " skipped: " $0; reason = 0 }
        /: Skipped$/ { reason = 1 }
    ' "$log"
}
