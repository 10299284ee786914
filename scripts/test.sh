#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite:
# the normal build, the same suite under AddressSanitizer/UBSan/LeakSanitizer,
# and a bounded run of every fuzz target. TOOLBOX_QUICK=1 runs the first only.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"

passed=0
# run_suite DIR [env...]: runs CTest in DIR and adds its count of passed tests.
run_suite() {
  local dir=$1 log
  shift
  log=$(mktemp)
  (cd "$dir" && env "$@" ctest --output-on-failure -j "$(nproc)" --timeout 600) | tee "$log"
  passed=$((passed + $(sed -n 's/.* tests failed out of \([0-9]*\)$/\1/p' "$log" | tail -n 1)))
  rm -f "$log"
}

"$root/scripts/build.sh"
run_suite "${BUILD_DIR:-$root/build}"

if [[ "${TOOLBOX_QUICK:-0}" != 1 ]]; then
  echo "== sanitizer suite =="
  BUILD_DIR="$root/build-asan" BUILD_TYPE=Debug "$root/scripts/build.sh" -DTOOLBOX_SANITIZE=ON
  run_suite "$root/build-asan" \
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"

  echo "== fuzzing =="
  "$root/scripts/fuzz.sh"
  passed=$((passed + $(find "$root/fuzz" -maxdepth 1 -name '*Fuzz.cpp' | wc -l)))
fi

# Every failure above has ended the script already.
echo "suites: $passed passed, 0 failed"
