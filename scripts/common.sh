# Shared by run.sh and test.sh: installs the Debian packages that are missing, then configures
# build/ once and builds it incrementally.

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

VANTELIO_PACKAGES=(cmake ninja-build g++ qt6-base-dev libgtest-dev libbenchmark-dev fonts-liberation)

# build_tree DIR [CMAKE OPTIONS...]: configures DIR once and builds it.
build_tree() {
    local dir=$1
    shift
    if [ ! -f "$dir/build.ninja" ]; then
        cmake -S "$VANTELIO_ROOT" -B "$dir" -G Ninja "$@"
    fi
    cmake --build "$dir"
}

cmake_options() {
    if [ "${CI:-}" = "true" ]; then
        echo "-DVANTELIO_WERROR=ON"
    fi
}
