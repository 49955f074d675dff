#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
# With CI=true (or VANTELIO_FULL=1) it also builds and checks the Debian package, runs the
# desktop-session test on a virtual display with a window manager, the whole suite again under
# AddressSanitizer and UndefinedBehaviorSanitizer and under ThreadSanitizer, and each fuzz target for a short time
# (VANTELIO_FUZZ_SECONDS, 20).
set -euo pipefail
source "$(dirname "$0")/scripts/common.sh"
full=false
if [ "${CI:-}" = "true" ] || [ "${VANTELIO_FULL:-}" = "1" ]; then
    full=true
fi
if $full; then
    ensure_packages "${VANTELIO_PACKAGES[@]}" clang libclang-rt-14-dev xvfb openbox metacity xfwm4 xfconf dbus-x11 x11-utils xdotool \
        dpkg-dev file desktop-file-utils appstream groff-base lintian shared-mime-info
else
    ensure_packages "${VANTELIO_PACKAGES[@]}"
fi

ensure_locale it_IT.UTF-8

build_tree "$VANTELIO_ROOT/build" $(cmake_options)
(cd "$VANTELIO_ROOT/build" && ctest --output-on-failure -j "$(nproc)")
explain_skipped "$VANTELIO_ROOT/build"

# The benchmarks once each, briefly: they must run; their figures are for reading, not checked,
# and go to a file rather than over the tests' results.
if [ -x "$VANTELIO_ROOT/build/bench/vantelio_bench" ]; then
    echo "== Benchmarks (short run)"
    figures="$VANTELIO_ROOT/build/benchmarks.txt"
    # A benchmark that crashes, or prints no figure, fails the run.
    "$VANTELIO_ROOT/build/bench/vantelio_bench" --benchmark_min_time=0.01 2>&1 | grep -E '^(BM_|-)' >"$figures"
    echo "$(grep -c '^BM_' "$figures") benchmark figures in $figures"
fi

if $full; then
    echo "== The Debian package"
    "$VANTELIO_ROOT/scripts/check_package.sh" "$VANTELIO_ROOT/build"

    echo "== The program in a desktop session (virtual display, openbox)"
    "$VANTELIO_ROOT/scripts/desktop_session.sh" "$VANTELIO_ROOT/build"

    echo "== Resizes and wheel notches by real input, measured (figures for reading)"
    "$VANTELIO_ROOT/scripts/desktop_bench.sh" "$VANTELIO_ROOT/build" >"$VANTELIO_ROOT/build/desktop-benchmarks.txt"
    echo "$(grep -c '^BM_' "$VANTELIO_ROOT/build/desktop-benchmarks.txt") figures in $VANTELIO_ROOT/build/desktop-benchmarks.txt"

    echo "== A Release build with warnings as errors"
    build_tree "$VANTELIO_ROOT/build-release" -DCMAKE_BUILD_TYPE=Release -DVANTELIO_WERROR=ON -DVANTELIO_BENCH=OFF

    echo "== The test suite under AddressSanitizer and UndefinedBehaviorSanitizer"
    build_tree "$VANTELIO_ROOT/build-asan" $(cmake_options) -DVANTELIO_SANITIZE=ON -DVANTELIO_BENCH=OFF
    (cd "$VANTELIO_ROOT/build-asan" &&
        ASAN_OPTIONS=allocator_may_return_null=1:detect_stack_use_after_return=1 \
        UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j "$(nproc)")

    echo "== The test suite under ThreadSanitizer"
    build_tree "$VANTELIO_ROOT/build-tsan" $(cmake_options) -DVANTELIO_TSAN=ON -DVANTELIO_BENCH=OFF
    # The toolkit is not built with the sanitizer: its own painting threads synchronise through
    # futexes that the sanitizer cannot see, so the memory calls that the toolkit's libraries make
    # are not reported; every access of the program's own code, on any thread, still is.
    (cd "$VANTELIO_ROOT/build-tsan" &&
        TSAN_OPTIONS=ignore_noninstrumented_modules=1:halt_on_error=1:second_deadlock_stack=1 \
        ctest --output-on-failure -j "$(nproc)")

    echo "== Fuzz targets"
    CC=clang CXX=clang++ build_tree "$VANTELIO_ROOT/build-fuzz" -DVANTELIO_FUZZ=ON -DVANTELIO_CORE_ONLY=ON
    seconds=${VANTELIO_FUZZ_SECONDS:-20}
    for target in number_text format operations project_file; do
        echo "-- ${target}_fuzz for ${seconds} s"
        # Number texts up to beyond the longest field (32,766 characters).
        max_len=4096
        if [ "$target" = number_text ]; then
            max_len=40000
        elif [ "$target" = project_file ]; then
            max_len=16384
        fi
        work=$(mktemp -d)
        # A single input slower than 10 s counts as a failure (a hang).
        timeout $((seconds + 120)) "$VANTELIO_ROOT/build-fuzz/fuzz/${target}_fuzz" -max_total_time="$seconds" \
            -timeout=10 -artifact_prefix="$work/" -max_len="$max_len" -print_final_stats=1 "$work" "$VANTELIO_ROOT/fuzz/corpus/$target" 2>&1 | tail -n 4
        rm -rf "$work"
    done
fi

# Any failure above has ended the run with its status; this is its last line.
if $full; then
    echo "== test.sh: every test passed (the suite, the package, the desktop session, ASan/UBSan, TSan, the fuzz targets)"
else
    echo "== test.sh: every test passed"
fi
