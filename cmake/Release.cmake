# A release is what players download: optimised for size (after the -O3 of CMake's release
# flags, so it wins), stripped, and with a section for each function and object, so the linker
# leaves out whatever nothing uses (most of it in the C++ runtime the Windows executable
# carries). Link-time optimisation would save 2% more but makes mingw-w64's GCC 12 fail with -Os.
add_compile_options("$<$<AND:$<CONFIG:Release>,$<COMPILE_LANGUAGE:CXX>>:-Os;-ffunction-sections;-fdata-sections>")
add_link_options("$<$<CONFIG:Release>:LINKER:--gc-sections;-s>")
if(NOT WIN32)
  # The hardening that Debian's own packages get.
  add_compile_options("$<$<CONFIG:Release>:-D_FORTIFY_SOURCE=2;-fstack-protector-strong>")
  add_link_options("$<$<CONFIG:Release>:LINKER:-z,relro,-z,now>")
endif()
