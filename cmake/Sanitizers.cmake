# The sanitizer build (-DVESHARA_FUZZ=ON, clang only): everything is built with the address and
# undefined-behaviour sanitizers, any report ends the program, and the code carries libFuzzer's
# coverage counters so that the fuzz targets of tests/fuzz/ can link against the same libraries
# as the unit tests.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "VESHARA_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
endif()
set(SANITIZERS -fsanitize=address,undefined -fno-sanitize-recover=all)
add_compile_options(${SANITIZERS} -fsanitize=fuzzer-no-link -fno-omit-frame-pointer)
add_link_options(${SANITIZERS})
