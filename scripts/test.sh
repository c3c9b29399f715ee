#!/usr/bin/env bash
# Builds and runs every test: a short run of the fuzz targets, then the suite in a plain build and
# once more under AddressSanitizer and UndefinedBehaviorSanitizer. Each build has a folder of its
# own, configured with an install prefix inside it that nothing is ever installed to: a test that
# depends on an installed file fails on every machine, also where scripts/run.sh installed the
# system under /usr/local.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

# Configures the build folder DIR with the CMake options that follow and its own install prefix.
configure() {
  local dir=$1
  shift
  cmake -S . -B "$dir" -Wno-dev -DCMAKE_INSTALL_PREFIX="$PWD/$dir/never-installed" "$@" >/dev/null
}

run_suite() {
  local dir=$1
  shift
  configure "$dir" "$@"
  cmake --build "$dir" -j"$jobs"
  ctest --test-dir "$dir" --output-on-failure -j"$jobs" --timeout 300
}

# The fuzz targets, built with clang and the sanitizers, each run over a few thousand inputs from
# the program folder's files (and its own seeds in fuzz/seeds/, if any) as seeds: they keep
# building and their readers keep holding. An input that makes a reader allocate 64 MiB at once,
# hold more than 1 GiB (the sanitizers' own share included) or run for 30 s fails the run, so that
# an input that amplifies (an entity expanded a thousandfold, say) shows.
fuzz_smoke() {
  CC=clang CXX=clang++ configure build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DPELLUMAR_FUZZ=ON -DPELLUMAR_SANITIZE=ON -DPELLUMAR_TESTS=OFF -DPELLUMAR_BENCH=OFF
  cmake --build build/fuzz -j"$jobs"
  local corpus
  corpus=$(mktemp -d)
  trap 'rm -rf "$corpus"' RETURN
  local name seeds
  for target in build/fuzz/fuzz/*_fuzz; do
    name=${target##*/}
    seeds=()
    [ -d "fuzz/seeds/$name" ] && seeds=("fuzz/seeds/$name")
    mkdir -p "$corpus/$name"
    "$target" "$corpus/$name" data "${seeds[@]}" -runs=3000 -max_total_time=60 \
      -malloc_limit_mb=64 -rss_limit_mb=1024 -timeout=30 -artifact_prefix="$corpus/" \
      2>"$corpus/log" ||
      { cat "$corpus/log"; echo "fuzz smoke: $name failed"; return 1; }
    echo "fuzz smoke: $name ok"
  done
}

# The per-contact benchmarks, each briefly, so that they keep running; their figures are for
# people to read (README, Performance), never checked.
bench_smoke() {
  local bench
  for bench in pipeline_bench control_bench blowfish_bench text_bench; do
    build/test/bench/$bench --benchmark_filter=-Memory --benchmark_min_time=0.01 >/dev/null
    echo "bench smoke: $bench ok"
  done
}

fuzz_smoke
run_suite build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo
bench_smoke
# intercept_tls_get_addr=0: GCC 12's runtime can take a thread's dynamic TLS block for an old
# glibc header and crash its leak tracer at exit ("Tracer caught signal 11"), failing a sound test.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0 UBSAN_OPTIONS=print_stacktrace=1 \
  run_suite build/sanitize -DCMAKE_BUILD_TYPE=Debug -DPELLUMAR_SANITIZE=ON
