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

# Builds overlap the tests of the build before: the tests spend much of their time waiting on
# simulated cameras and timers, and a build at the lowest priority takes only the processor time they
# leave. A background build writes its output to its folder's build.log and, when it succeeds, its
# time to build.time; built_note reads them once finish_background has waited for it.
background_pid=""
# start_background LABEL STEP...: runs the steps (functions of this script) one after another at the
# lowest priority; a failed step is reported and the next still runs.
start_background() {
  local label="$1"; shift
  ( renice -n 19 -p "$BASHPID" >/dev/null
    for step in "$@"; do "$step" || echo "$label: $step failed"; done ) &
  background_pid=$!
}

# background_build NAME BUILD_DIR [targets...]: a build for start_background, its output in
# BUILD_DIR/build.log, its time in BUILD_DIR/build.time.
background_build() {
  local name="$1" dir="$2"; shift 2
  local start=$SECONDS target_args=()
  [ $# -gt 0 ] && target_args=(--target "$@")
  mkdir -p "$dir"
  if cmake --build "$dir" -j "$jobs" "${target_args[@]}" >"$dir/build.log" 2>&1; then
    echo "$name: built in $(minutes_since "$start") beside the tests" >"$dir/build.time"
  else
    rm -f "$dir/build.time"; return 1
  fi
}

# finish_background: waits for the background steps.
finish_background() {
  [ -n "$background_pid" ] && wait "$background_pid"
  background_pid=""
}

# built_note NAME BUILD_DIR: the background build's time for the summary, or its log's end.
built_note() {
  if [ -f "$2/build.time" ]; then summary+=("$(cat "$2/build.time")"); return 0; fi
  [ -f "$2/build.log" ] && tail -60 "$2/build.log"
  return 1
}

asan_configure() { configure build-asan "${sanitizer_debug_flags[@]}" -DVX_SANITIZE=address -DVX_BUILD_BENCH=OFF; }
asan_build() { background_build asan build-asan; }
# Only the concurrency test programs (and what they need) are built for ThreadSanitizer.
tsan_configure() { configure build-tsan "${sanitizer_debug_flags[@]}" -DVX_SANITIZE=thread -DVX_BUILD_BENCH=OFF; }
tsan_build() {
  local targets
  targets=$(targets_named build-tsan '[A-Za-z_0-9]*concurrency_tests') && [ -n "$targets" ] &&
    background_build tsan build-tsan $targets
}
# Only the fuzz programs (and what they need) are built for fuzzing.
fuzz_configure() {
  command -v clang++ >/dev/null &&
    CC=clang CXX=clang++ configure build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVX_FUZZ=ON -DVX_SANITIZE=address
}
fuzz_build() {
  local targets
  targets=$(targets_named build-fuzz '[A-Za-z_0-9]*_fuzz') && [ -n "$targets" ] &&
    background_build fuzz build-fuzz $targets
}

echo "=== normal build ==="
normal_built=0
configure_and_build normal build -DCMAKE_BUILD_TYPE=Release && normal_built=1

echo "=== normal tests, AddressSanitizer + UndefinedBehaviorSanitizer build beside them ==="
rm -f build-asan/build.time build-tsan/build.time build-fuzz/build.time
start_background asan asan_configure asan_build
if [ "$normal_built" = 1 ]; then
  run_ctest normal build
else
  echo "normal build failed"; failed=1; summary+=("normal: build failed")
fi
finish_background
asan_built=0
built_note asan build-asan && asan_built=1

echo "=== AddressSanitizer + UndefinedBehaviorSanitizer tests, ThreadSanitizer and fuzz builds beside them ==="
# The live tests pace their simulated cameras so that a window thread held up by the build beside
# them still takes every image in time.
start_background "tsan and fuzz" tsan_configure tsan_build fuzz_configure fuzz_build
if [ "$asan_built" = 1 ]; then
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    run_ctest asan build-asan
else
  echo "sanitizer build failed"; failed=1; summary+=("asan: build failed")
fi
finish_background

echo "=== ThreadSanitizer tests (concurrency tests) ==="
if built_note tsan build-tsan; then
  TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 run_ctest tsan build-tsan
else
  echo "thread sanitizer build failed"; failed=1; summary+=("tsan: build failed")
fi

echo "=== fuzz targets (${fuzz_seconds}s each) ==="
if built_note fuzz build-fuzz; then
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
