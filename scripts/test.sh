#!/usr/bin/env bash
# Builds and runs the whole test suite twice: a normal release build, and a build with
# AddressSanitizer and UndefinedBehaviorSanitizer. JOBS sets the parallel build and test jobs
# (default: all processors). Ends non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc || echo 2)}

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

cmake -S . -B build-san -DCMAKE_BUILD_TYPE=Debug -DSANITIZE=ON
cmake --build build-san -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-san --output-on-failure -j "$jobs"
echo "all tests passed (release and sanitizer builds)"
