#!/usr/bin/env bash
# Builds the benchmarks optimised into build-bench/ and runs them.
# Extra arguments go to each benchmark (e.g. --benchmark_filter=search).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BENCH_BUILD_DIR:-$root/build-bench}
"$root/scripts/deps.sh"
BUILD_DIR=$build BUILD_TYPE=Release "$root/scripts/build.sh" -DTOOLBOX_BENCHMARKS=ON -DBUILD_TESTING=OFF
for bench in bench_questionsearch bench_changelog; do
  QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$build/bench/$bench" "$@"
done
