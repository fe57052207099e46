#pragma once

#include <cstdio>
#include <cstdlib>

// An invariant of a fuzz target. A broken one aborts, which libFuzzer reports as a crash and
// keeps the input that broke it.
#define FUZZ_CHECK(condition) \
  ((condition) ? void() : ::FuzzInvariantBroken(#condition, __FILE__, __LINE__))

[[noreturn]] inline void FuzzInvariantBroken(const char* condition, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: invariant broken: %s\n", file, line, condition);
  std::abort();
}
