#!/usr/bin/env bash
# The sanitizer build (build-fuzz/: clang, address and undefined-behaviour sanitizers) and its
# fuzz targets (tests/fuzz/).
#
#   scripts/fuzz.sh [seconds] [target...]  builds, then fuzzes each target (all by default) for
#                                          seconds (60); inputs that crash or hang a target are
#                                          kept in tests/fuzz/corpus/<target>/, where every
#                                          later run tries them again
#   scripts/fuzz.sh --build-only           what ./run-tests uses: builds only
#   scripts/fuzz.sh --run <unit tests>     runs build-fuzz/tests/<unit tests>
#   scripts/fuzz.sh --smoke <seconds> <target>
#                                          fuzzes briefly over the seed corpus, which it leaves
#                                          as it is (findings go to build-fuzz/findings/)
# Any sanitizer report fails. Exits 77 (skipped) when clang or its sanitizer runtimes are
# missing, or, in the last two forms, when the program has not been built.
set -euo pipefail
cd "$(dirname "$0")/.."

build="build-fuzz"
corpora=tests/fuzz/corpus
export UBSAN_OPTIONS=print_stacktrace=1

skip() {
  echo "skipped: $*"
  exit 77
}

fuzz_targets() {
  for source in tests/fuzz/*_fuzz.cpp; do basename "$source" _fuzz.cpp; done
}

build_tree() {
  command -v clang++ >/dev/null || skip "clang++ is not installed"
  echo 'int main() {}' | clang++ -x c++ -fsanitize=fuzzer-no-link,address,undefined \
    -o /dev/null - 2>/dev/null || skip "clang's sanitizer runtimes are not installed"
  local launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  cmake --preset fuzz "${launcher[@]}" >/dev/null
  cmake --build --preset fuzz -j "$(nproc)"
}

# libFuzzer's own exit code for a finding is 77, which CTest would take for a skip.
fuzz() {
  local name=$1 seconds=$2 findings=$3 scratch=$4
  shift 4
  mkdir -p "$findings" "$scratch"
  "$build/tests/fuzz/${name}_fuzz" -max_total_time="$seconds" -timeout=10 -error_exitcode=1 \
    -timeout_exitcode=1 -print_final_stats=1 -print_funcs=0 -artifact_prefix="$findings/" "$@" \
    "$scratch" "$corpora/$name"
}

case "${1:-}" in
  --build-only)
    build_tree
    ;;
  --run)
    [[ -x $build/tests/$2 ]] || skip "$build/tests/$2 is not built"
    exec "$build/tests/$2"
    ;;
  --smoke)
    [[ -x $build/tests/fuzz/${3}_fuzz ]] || skip "$build/tests/fuzz/${3}_fuzz is not built"
    rm -rf "$build/smoke/$3"
    fuzz "$3" "$2" "$build/findings/$3" "$build/smoke/$3" -verbosity=0
    ;;
  *)
    seconds=${1:-60}
    shift || true
    targets=("$@")
    ((${#targets[@]})) || mapfile -t targets < <(fuzz_targets)
    build_tree
    summary=()
    failed=0
    for name in "${targets[@]}"; do
      echo "== $name: $seconds s"
      log="$build/logs/$name.log"
      mkdir -p "$(dirname "$log")"
      # New inputs that reach further are kept between runs in build-fuzz/corpus/.
      if fuzz "$name" "$seconds" "$corpora/$name" "$build/corpus/$name" 2>&1 | tee "$log"; then
        result=passed
      else
        result="FAILED on $(grep -o "$corpora/$name/[a-z]*-[0-9a-f]*" "$log" | sort -u | xargs)"
        failed=1
      fi
      runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$' || true)
      summary+=("$name: ${runs:-?} executions, $result")
    done
    printf '%s\n' "== summary" "${summary[@]}"
    exit "$failed"
    ;;
esac
