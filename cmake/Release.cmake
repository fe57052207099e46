# A release is what players download: optimised for size (after the -O3 of CMake's release
# flags, so it wins), stripped, and with a section for each function and object, so the linker
# leaves out whatever nothing uses. Link-time optimisation stays off: with -O2 it is only 2%
# smaller than -Os without it, and with -Os mingw-w64's GCC 12 stops with an internal error.
add_compile_options("$<$<AND:$<CONFIG:Release>,$<COMPILE_LANGUAGE:CXX>>:-Os;-ffunction-sections;-fdata-sections>")
add_link_options("$<$<CONFIG:Release>:LINKER:--gc-sections;-s>")
if(NOT WIN32)
  # The hardening that Debian's own packages get.
  add_compile_options("$<$<CONFIG:Release>:-D_FORTIFY_SOURCE=2;-fstack-protector-strong>")
  add_link_options("$<$<CONFIG:Release>:LINKER:-z,relro,-z,now>")
endif()
