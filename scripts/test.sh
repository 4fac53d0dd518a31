#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: a normal build, an AddressSanitizer +
# UndefinedBehaviorSanitizer build, the library's concurrency tests under ThreadSanitizer, and a
# short run of each fuzz target. Exits non-zero on any failure.
set -uo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
jobs="$(nproc)"
fuzz_seconds="${VX_FUZZ_SECONDS:-30}"
failed=0
summary=()

bash scripts/install-deps.sh || { echo "dependency install failed"; exit 1; }

# run_ctest NAME BUILD_DIR [ctest args...]
run_ctest() {
  local name="$1" dir="$2"; shift 2
  local log="$dir/ctest.log"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs" "$@" 2>&1 | tee "$log"
  local rc=${PIPESTATUS[0]}
  summary+=("$name: $(grep -E 'tests passed|tests failed' "$log" | tail -1)")
  [ "$rc" -eq 0 ] || failed=1
  # A run that found no tests is a broken build set-up, not a pass.
  if grep -q "No tests were found" "$log"; then summary+=("$name: no tests found"); failed=1; fi
}

# build NAME BUILD_DIR [cmake args...] -- [build targets...]
configure_and_build() {
  local dir="$1"; shift
  local cmake_args=() targets=()
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do cmake_args+=("$1"); shift; done
  [ $# -gt 0 ] && shift
  targets=("$@")
  cmake -S "$root" -B "$dir" "${cmake_args[@]}" >/dev/null || return 1
  if [ ${#targets[@]} -eq 0 ]; then
    cmake --build "$dir" -j "$jobs" || return 1
  else
    cmake --build "$dir" -j "$jobs" --target "${targets[@]}" || return 1
  fi
}

# The sanitizer builds keep line tables only (-g1): enough for symbolized reports with file and line,
# and much less to compile and link than full debug information.
sanitizer_debug_flags=(-DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_C_FLAGS_DEBUG=-g1)

echo "=== normal build ==="
if configure_and_build build -DCMAKE_BUILD_TYPE=Release; then
  run_ctest normal build
else
  echo "normal build failed"; failed=1; summary+=("normal: build failed")
fi

echo "=== AddressSanitizer + UndefinedBehaviorSanitizer build ==="
if configure_and_build build-asan "${sanitizer_debug_flags[@]}" -DVX_SANITIZE=address -DVX_BUILD_BENCH=OFF; then
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    run_ctest asan build-asan
else
  echo "sanitizer build failed"; failed=1; summary+=("asan: build failed")
fi

echo "=== ThreadSanitizer build (concurrency tests) ==="
# Only the concurrency test programs (and what they need) are built here.
tsan_targets() {
  cmake --build build-tsan --target help | grep -o '[A-Za-z_0-9]*concurrency_tests\?\b' | sort -u
}
if cmake -S "$root" -B build-tsan "${sanitizer_debug_flags[@]}" -DVX_SANITIZE=thread -DVX_BUILD_BENCH=OFF >/dev/null &&
   targets=$(tsan_targets) && [ -n "$targets" ] &&
   cmake --build build-tsan -j "$jobs" --target $targets; then
  TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 run_ctest tsan build-tsan
else
  echo "thread sanitizer build failed"; failed=1; summary+=("tsan: build failed")
fi

echo "=== fuzz targets (${fuzz_seconds}s each) ==="
# Only the fuzz programs (and what they need) are built here.
fuzz_targets() {
  cmake --build build-fuzz --target help | grep -o '[A-Za-z_0-9]*_fuzz\b' | sort -u
}
if command -v clang++ >/dev/null &&
   CC=clang CXX=clang++ cmake -S "$root" -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVX_FUZZ=ON \
     -DVX_SANITIZE=address >/dev/null &&
   targets=$(fuzz_targets) && [ -n "$targets" ] &&
   cmake --build build-fuzz -j "$jobs" --target $targets; then
  for target in build-fuzz/fuzz/*_fuzz; do
    [ -x "$target" ] || continue
    name="$(basename "$target" _fuzz)"
    corpus="build-fuzz/corpus/$name"
    mkdir -p "$corpus"
    [ -d "fuzz/corpus/$name" ] && cp -n fuzz/corpus/"$name"/* "$corpus"/ 2>/dev/null
    # The Qt-based targets share the Qt tests' leak suppressions (Qt's offscreen plugin, fontconfig).
    if LSAN_OPTIONS="suppressions=$root/tests/support/lsan-qt.supp" \
       "$target" -max_total_time="$fuzz_seconds" -print_final_stats=0 "$corpus" >"build-fuzz/$name.log" 2>&1; then
      summary+=("fuzz $name: clean for ${fuzz_seconds}s")
    else
      tail -40 "build-fuzz/$name.log"
      summary+=("fuzz $name: FAILED")
      failed=1
    fi
  done
else
  echo "fuzz build failed"; failed=1; summary+=("fuzz: build failed")
fi

echo
echo "=== summary ==="
printf '%s\n' "${summary[@]}"
exit "$failed"
