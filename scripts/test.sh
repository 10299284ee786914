#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite:
# the normal build, the same suite under AddressSanitizer/UBSan/LeakSanitizer,
# and a bounded run of every fuzz target. TOOLBOX_QUICK=1 runs the first only.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"

"$root/scripts/build.sh"
(cd "${BUILD_DIR:-$root/build}" && ctest --output-on-failure -j "$(nproc)" --timeout 300)

[[ "${TOOLBOX_QUICK:-0}" == 1 ]] && exit 0

echo "== sanitizer suite =="
BUILD_DIR="$root/build-asan" BUILD_TYPE=Debug "$root/scripts/build.sh" -DTOOLBOX_SANITIZE=ON
(
  cd "$root/build-asan"
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  export LSAN_OPTIONS=suppressions=$root/tests/lsan.supp:print_suppressions=0
  ctest --output-on-failure -j "$(nproc)" --timeout 600
)

echo "== fuzzing =="
"$root/scripts/fuzz.sh"
