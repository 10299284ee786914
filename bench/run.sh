#!/usr/bin/env bash
# Builds the benchmarks optimised into build-bench/ and runs them. Extra
# arguments go to the question search's benchmark: --sizes 100000 (only that
# bank), --fresh (make the kept banks in build-bench/bench-data/ anew).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BENCH_BUILD_DIR:-$root/build-bench}
"$root/scripts/deps.sh"
BUILD_DIR=$build BUILD_TYPE=Release "$root/scripts/build.sh" -DTOOLBOX_BENCHMARKS=ON -DBUILD_TESTING=OFF
QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$build/bench/bench_questionsearch" "$@"
QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$build/bench/bench_loosesearch"
QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$build/bench/bench_changelog"
QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$build/bench/bench_examrecognition"
