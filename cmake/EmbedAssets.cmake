# Writes the artwork in assets/ into a C++ source as byte arrays, so the executable carries it.
#   embed_assets(OUTPUT file FILES name...)
function(embed_assets)
  cmake_parse_arguments(ARG "" "OUTPUT" "FILES" ${ARGN})
  set(arrays "")
  set(entries "")
  set(index 0)
  foreach(name IN LISTS ARG_FILES)
    set(path ${CMAKE_SOURCE_DIR}/assets/${name})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${path})
    file(READ ${path} hex HEX)
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    string(APPEND arrays "const std::uint8_t kAsset${index}[] = {${bytes}};\n")
    string(APPEND entries "    {\"${name}\", kAsset${index}},\n")
    math(EXPR index "${index} + 1")
  endforeach()
  file(CONFIGURE OUTPUT ${ARG_OUTPUT} CONTENT [[
#include "assets/assets.h"

#include <utility>

namespace {
@arrays@
const std::pair<std::string_view, std::span<const std::uint8_t>> kAssets[] = {
@entries@};
}  // namespace

std::span<const std::uint8_t> Asset(std::string_view name) {
  for (const auto& [assetName, bytes] : kAssets) {
    if (assetName == name) return bytes;
  }
  return {};
}
]] @ONLY)
endfunction()
