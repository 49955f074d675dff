#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
set -euo pipefail
source "$(dirname "$0")/scripts/common.sh"
ensure_packages "${VANTELIO_PACKAGES[@]}"
build_tree "$VANTELIO_ROOT/build" $(cmake_options)
cd "$VANTELIO_ROOT/build"
ctest --output-on-failure -j "$(nproc)"
