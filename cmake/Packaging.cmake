# `cpack` in a release build: a Debian package on Linux, a ZIP around VesharaWEB.exe for Windows.
set(CPACK_PACKAGE_NAME vesharaweb)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "VesharaWEB micro client authors")
set(CPACK_PACKAGE_CONTACT "VesharaWEB micro client authors <authors@vesharaweb.test>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "micro client for the browser game VesharaWEB")
set(CPACK_PACKAGE_DESCRIPTION [[
A chrome-free login window and game window around an embedded web browser
(WebKitGTK). The login window shows the operator's login page and hands the
game's address over to the game window, which runs the game with its own
title bar, menu, tray icon and cache cleaner.]])
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(CPACK_PACKAGE_FILE_NAME VesharaWEB-${PROJECT_VERSION}-win32)
  else()
    set(CPACK_PACKAGE_FILE_NAME VesharaWEB-${PROJECT_VERSION}-win64)
  endif()
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  # A browser for one game: "games" would ask for the executable in /usr/games.
  set(CPACK_DEBIAN_PACKAGE_SECTION web)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  # The libraries the executable links decide the dependencies, as dpkg-shlibdeps finds them,
  # with what the game's sound needs beside them: WebKitGTK plays media through GStreamer's
  # plug-ins, and its package only recommends the one with an AAC decoder (M4A), libav's.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
      "gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, gstreamer1.0-libav")
  set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
endif()
include(CPack)
