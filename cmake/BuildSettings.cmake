# What a build is made for. Override any of these with -D on the configure line, for example
#   cmake -B build -DCHANNEL=3 -DOPERATOR_HOST_3=login.example.com -DGAME_NUMBER_3=77
set(CHANNEL 14 CACHE STRING "Operator channel of this build (0 = test mode)")

foreach(row RANGE 1 17)
  set(OPERATOR_HOST_${row} "login${row}.vesharaweb.test" CACHE STRING
      "Login host of operator channel ${row}")
endforeach()

# The document mode each operator's pages need of the WebBrowser control on Windows, as the
# control's FEATURE_BROWSER_EMULATION takes it (11001: IE11's own, whatever the page asks for);
# empty leaves the control's own mode.
foreach(row RANGE 1 17)
  set(BROWSER_EMULATION_${row} "" CACHE STRING
      "Document mode of operator channel ${row}'s pages on Windows (empty: the control's own)")
endforeach()

set(GAME_NUMBER_3 "1" CACHE STRING "Game number of channel 3 (gameid)")
set(SERVER_NUMBER_3 "1" CACHE STRING "Server number of channel 3 (serverid)")
set(GAME_NUMBER_4 "1" CACHE STRING "Game number of channel 4 (path segment)")
set(GAME_NUMBER_5 "1" CACHE STRING "Game number of channel 5 (gid)")
set(GAME_NUMBER_6 "1" CACHE STRING "Game number of channel 6 (game_id)")
set(GAME_NUMBER_11 "1" CACHE STRING "Game number of channel 11 (gid)")
set(SITE_NAME_12 "网页游戏" CACHE STRING "Display name of channel 12 (the operator's site name)")
set(SITE_NAME_13 "网页游戏" CACHE STRING "Display name of channel 13 (the operator's site name)")

# The values end up inside addresses and C++ string literals: only what belongs there.
if(NOT CHANNEL MATCHES "^-?[0-9]+$")
  message(FATAL_ERROR "CHANNEL must be a whole number, not '${CHANNEL}'")
endif()
foreach(row RANGE 1 17)
  if(NOT OPERATOR_HOST_${row} MATCHES "^[A-Za-z0-9.-]+(:[0-9]+)?$")
    message(FATAL_ERROR "OPERATOR_HOST_${row} must be a host name, not '${OPERATOR_HOST_${row}}'")
  endif()
endforeach()
# Each as the C++ initialiser of its row in settings/build_settings.cpp.in.
set(BROWSER_EMULATIONS "std::nullopt")
foreach(row RANGE 1 17)
  set(mode "${BROWSER_EMULATION_${row}}")
  if(mode STREQUAL "")
    string(APPEND BROWSER_EMULATIONS ", std::nullopt")
  elseif(mode MATCHES "^(0|[1-9][0-9]*)$" AND mode LESS_EQUAL 4294967295)
    string(APPEND BROWSER_EMULATIONS ", ${mode}U")
  else()
    message(FATAL_ERROR "BROWSER_EMULATION_${row} must be empty or a whole number up to 4294967295 without leading zeros, not '${mode}'")
  endif()
endforeach()
foreach(name GAME_NUMBER_3 SERVER_NUMBER_3 GAME_NUMBER_4 GAME_NUMBER_5 GAME_NUMBER_6 GAME_NUMBER_11)
  if(NOT ${name} MATCHES "^[A-Za-z0-9_-]+$")
    message(FATAL_ERROR "${name} must be letters, digits, '-' or '_', not '${${name}}'")
  endif()
endforeach()
foreach(name SITE_NAME_12 SITE_NAME_13)
  if(${name} MATCHES "[\"\\\\]" OR ${name} STREQUAL "")
    message(FATAL_ERROR "${name} must be a non-empty name without quotes or backslashes")
  endif()
endforeach()
