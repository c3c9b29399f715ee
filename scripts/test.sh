#!/usr/bin/env bash
# Builds and runs every test: the suite in a plain build (GCC), then in a build with clang,
# AddressSanitizer and UndefinedBehaviorSanitizer that also holds the fuzz targets, which run a
# short while before the suite runs once more. Each build has a folder of its own, configured with
# an install prefix inside it that nothing is ever installed to: a test that depends on an
# installed file fails on every machine, also where scripts/run.sh installed the system under
# /usr/local.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
  cat <<'USAGE'
usage: scripts/test.sh
Builds the system with its tests in build/test (GCC) and runs them and, briefly, the benchmarks;
then builds it in build/sanitize (clang, AddressSanitizer, UndefinedBehaviorSanitizer, the fuzz
targets), runs each fuzz target briefly and the tests once more. Installs nothing.
  -h, --help  show this usage
USAGE
}
source scripts/command-line.sh
take_no_arguments "$@"

jobs=$(nproc)
source scripts/build-options.sh

# Configures the build folder DIR with the CMake options that follow and its own install prefix,
# and builds it.
build() {
  local dir=$1
  shift
  cmake -S . -B "$dir" -Wno-dev -DCMAKE_INSTALL_PREFIX="$PWD/$dir/never-installed" \
    "${build_options[@]}" "$@" >/dev/null
  cmake --build "$dir" -j"$jobs"
}

run_suite() {
  ctest --test-dir "$1" --output-on-failure -j"$jobs" --timeout 300
}

# The fuzz targets of the build folder DIR, each run over a few thousand inputs from the program
# folder's files (and its own seeds in fuzz/seeds/, if any) as seeds, as many side by side as there
# are cores: they keep building and their readers keep holding. An input that makes a reader
# allocate 64 MiB at once, hold more than 1 GiB (the sanitizers' own share included) or run for
# 30 s fails the run, so that an input that amplifies (an entity expanded a thousandfold, say)
# shows.
fuzz_smoke() {
  local targets=("$1"/fuzz/*_fuzz)
  [ -x "${targets[0]}" ] || { echo "fuzz smoke: no fuzz targets in $1/fuzz"; return 1; }
  local work
  work=$(mktemp -d)
  trap 'rm -rf "$work"' RETURN
  local target failed=0
  for target in "${targets[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || failed=1; done
    fuzz_one "$target" "$work/${target##*/}" &
  done
  while [ "$(jobs -rp | wc -l)" -gt 0 ]; do wait -n || failed=1; done
  return "$failed"
}

# Runs the fuzz target TARGET once as above, with its corpus, log and findings in the folder WORK.
fuzz_one() {
  local target=$1 work=$2 name=${1##*/}
  local seeds=()
  [ -d "fuzz/seeds/$name" ] && seeds=("fuzz/seeds/$name")
  mkdir -p "$work/corpus"
  if LSAN_OPTIONS=suppressions=$PWD/fuzz/lsan.supp \
    "$target" "$work/corpus" data "${seeds[@]}" -runs=3000 -max_total_time=60 \
    -malloc_limit_mb=64 -rss_limit_mb=1024 -timeout=30 -artifact_prefix="$work/" 2>"$work/log"; then
    echo "fuzz smoke: $name ok"
  else
    cat "$work/log"
    echo "fuzz smoke: $name failed"
    return 1
  fi
}

# The per-contact benchmarks, each briefly, so that they keep running; their figures are for
# people to read (docs/performance.md), never checked.
bench_smoke() {
  local bench
  for bench in pipeline_bench control_bench blowfish_bench text_bench; do
    build/test/bench/$bench --benchmark_filter=-Memory --benchmark_min_time=0.01 >/dev/null
    echo "bench smoke: $bench ok"
  done
}

build build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo
run_suite build/test
bench_smoke

# Assertions on (Debug) and -O1, so that the fuzz targets get through their runs in good time; of
# the debug information only the line tables, which the sanitizers' stack traces need. A sanitized
# process takes a third of a second to start, so each test program runs its cases in one process
# here (the plain suite above runs each case in a process of its own).
debug="-gline-tables-only -O1"
build build/sanitize -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_FLAGS_DEBUG="$debug" -DCMAKE_CXX_FLAGS_DEBUG="$debug" \
  -DPELLUMAR_SANITIZE=ON -DPELLUMAR_FUZZ=ON -DPELLUMAR_TEST_PROCESS_PER_PROGRAM=ON
fuzz_smoke build/sanitize
# intercept_tls_get_addr=0: a sanitizer runtime can take a thread's dynamic TLS block for an old
# glibc header and crash its leak tracer at exit ("Tracer caught signal 11"), failing a sound test.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0 UBSAN_OPTIONS=print_stacktrace=1 \
  run_suite build/sanitize
