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
# Every build uses Ninja: it starts compiling at once and keeps both cores busy across targets.
generator=(-G Ninja)

bash scripts/install-deps.sh || { echo "dependency install failed"; exit 1; }

# minutes_since START_SECONDS: the time since then, as "12m05s".
minutes_since() {
  local elapsed=$((SECONDS - $1))
  printf '%dm%02ds' $((elapsed / 60)) $((elapsed % 60))
}

# run_ctest NAME BUILD_DIR [ctest args...]
run_ctest() {
  local name="$1" dir="$2"; shift 2
  local log="$dir/ctest.log" start=$SECONDS
  ctest --test-dir "$dir" --output-on-failure -j "$jobs" "$@" 2>&1 | tee "$log"
  local rc=${PIPESTATUS[0]}
  summary+=("$name: $(grep -E 'tests passed|tests failed' "$log" | tail -1) (tests $(minutes_since "$start"))")
  [ "$rc" -eq 0 ] || failed=1
  # A run that found no tests is a broken build set-up, not a pass.
  if grep -q "No tests were found" "$log"; then summary+=("$name: no tests found"); failed=1; fi
}

# configure BUILD_DIR [cmake args...]: a build folder made earlier with another generator is
# configured anew.
configure() {
  local dir="$1"; shift
  if [ -f "$dir/CMakeCache.txt" ] && ! grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$' "$dir/CMakeCache.txt"; then
    rm -rf "$dir/CMakeCache.txt" "$dir/CMakeFiles"
  fi
  local start=$SECONDS
  cmake "${generator[@]}" -S "$root" -B "$dir" "$@" >/dev/null || return 1
  echo "configured $dir in $(minutes_since "$start")"
}

# build_timed NAME BUILD_DIR [targets...]: builds and notes the time in the summary.
build_timed() {
  local name="$1" dir="$2"; shift 2
  local start=$SECONDS target_args=()
  [ $# -gt 0 ] && target_args=(--target "$@")
  cmake --build "$dir" -j "$jobs" "${target_args[@]}" || return 1
  summary+=("$name: built in $(minutes_since "$start")")
}

# configure_and_build NAME BUILD_DIR [cmake args...]
configure_and_build() {
  local name="$1" dir="$2"; shift 2
  configure "$dir" "$@" && build_timed "$name" "$dir"
}

# targets_named BUILD_DIR PATTERN: the build's top-level targets whose whole name matches PATTERN.
targets_named() {
  cmake --build "$1" --target help | sed -n "s/^\($2\): phony\$/\1/p" | sort -u
}

# The sanitizer builds keep line tables only (-g1): enough for symbolized reports with file and line,
# and much less to compile and link than full debug information.
sanitizer_debug_flags=(-DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_C_FLAGS_DEBUG=-g1)

echo "=== normal build ==="
if configure_and_build normal build -DCMAKE_BUILD_TYPE=Release; then
  run_ctest normal build
else
  echo "normal build failed"; failed=1; summary+=("normal: build failed")
fi

echo "=== AddressSanitizer + UndefinedBehaviorSanitizer build ==="
if configure_and_build asan build-asan "${sanitizer_debug_flags[@]}" -DVX_SANITIZE=address -DVX_BUILD_BENCH=OFF; then
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    run_ctest asan build-asan
else
  echo "sanitizer build failed"; failed=1; summary+=("asan: build failed")
fi

echo "=== ThreadSanitizer build (concurrency tests) ==="
# Only the concurrency test programs (and what they need) are built here.
if configure build-tsan "${sanitizer_debug_flags[@]}" -DVX_SANITIZE=thread -DVX_BUILD_BENCH=OFF &&
   targets=$(targets_named build-tsan '[A-Za-z_0-9]*concurrency_tests') && [ -n "$targets" ] &&
   build_timed tsan build-tsan $targets; then
  TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 run_ctest tsan build-tsan
else
  echo "thread sanitizer build failed"; failed=1; summary+=("tsan: build failed")
fi

echo "=== fuzz targets (${fuzz_seconds}s each) ==="
# Only the fuzz programs (and what they need) are built here.
if command -v clang++ >/dev/null &&
   CC=clang CXX=clang++ configure build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVX_FUZZ=ON -DVX_SANITIZE=address &&
   targets=$(targets_named build-fuzz '[A-Za-z_0-9]*_fuzz') && [ -n "$targets" ] &&
   build_timed fuzz build-fuzz $targets; then
  # One target per core at a time, each for the whole fuzzing time.
  fuzz_start=$SECONDS
  names=()
  for target in build-fuzz/fuzz/*_fuzz; do
    [ -x "$target" ] || continue
    name="$(basename "$target" _fuzz)"
    names+=("$name")
    corpus="build-fuzz/corpus/$name"
    mkdir -p "$corpus"
    [ -d "fuzz/corpus/$name" ] && cp -n fuzz/corpus/"$name"/* "$corpus"/ 2>/dev/null
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n; done
    # The Qt-based targets share the Qt tests' leak suppressions (Qt's offscreen plugin, fontconfig).
    (LSAN_OPTIONS="suppressions=$root/tests/support/lsan-qt.supp" \
       "$target" -max_total_time="$fuzz_seconds" -print_final_stats=0 "$corpus" >"build-fuzz/$name.log" 2>&1
     echo $? >"build-fuzz/$name.rc") &
  done
  wait
  for name in "${names[@]}"; do
    if [ "$(cat "build-fuzz/$name.rc")" = 0 ]; then
      summary+=("fuzz $name: clean for ${fuzz_seconds}s")
    else
      tail -40 "build-fuzz/$name.log"
      summary+=("fuzz $name: FAILED")
      failed=1
    fi
  done
  summary+=("fuzz: ran in $(minutes_since "$fuzz_start")")
else
  echo "fuzz build failed"; failed=1; summary+=("fuzz: build failed")
fi

echo
echo "=== summary (whole run $(minutes_since 0)) ==="
printf '%s\n' "${summary[@]}"
exit "$failed"
