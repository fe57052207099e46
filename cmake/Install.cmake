# What `cmake --install` puts where. Linux: the usual tree under any prefix, with the menu entry,
# the icon theme's icons and the documentation a Debian package needs. Windows: a flat folder
# around VesharaWEB.exe, as players unpack it.
if(WIN32)
  install(TARGETS vesharaweb RUNTIME DESTINATION .)
  install(FILES README.md DESTINATION .)
  install(FILES LICENSE DESTINATION . RENAME LICENSE.txt)
  return()
endif()

# Debian looks for the copyright file under the package's name.
set(CMAKE_INSTALL_DOCDIR share/doc/vesharaweb CACHE PATH "documentation (DOCDIR)")
include(GNUInstallDirs)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(PACKAGING ${CMAKE_SOURCE_DIR}/packaging)
set(GENERATED ${CMAKE_BINARY_DIR}/generated)

# The changelog names the version it describes; a release without its entry is a mistake.
file(STRINGS ${PACKAGING}/changelog latest LIMIT_COUNT 1)
if(NOT latest MATCHES "^vesharaweb \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog begins with '${latest}', not an entry for "
                      "version ${PROJECT_VERSION}")
endif()

# The licence once more in Debian's machine-readable copyright format.
file(READ ${CMAKE_SOURCE_DIR}/LICENSE licence)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]+)" _ "${licence}")
set(holder "${CMAKE_MATCH_1}")
string(FIND "${licence}" "Permission is hereby granted" start)
string(SUBSTRING "${licence}" ${start} -1 terms)
string(STRIP "${terms}" terms)
string(REPLACE "\n\n" "\n.\n" terms "${terms}")
string(REPLACE "\n" "\n " terms "${terms}")
file(CONFIGURE OUTPUT ${GENERATED}/copyright CONTENT [[
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: VesharaWEB micro client

Files: *
Copyright: @holder@
License: Expat
 @terms@
]] @ONLY)

configure_file(${PACKAGING}/changelog ${GENERATED}/changelog COPYONLY)
configure_file(${PACKAGING}/vesharaweb.6.in ${GENERATED}/vesharaweb.6 @ONLY)
# Compressed as Debian wants them: best ratio, no name or time stamp inside.
foreach(name changelog vesharaweb.6)
  add_custom_command(OUTPUT ${GENERATED}/${name}.gz
    COMMAND gzip -9nkf ${GENERATED}/${name}
    DEPENDS ${GENERATED}/${name} VERBATIM)
endforeach()
add_custom_target(documentation ALL
  DEPENDS ${GENERATED}/changelog.gz ${GENERATED}/vesharaweb.6.gz)

install(TARGETS vesharaweb RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PACKAGING}/vesharaweb.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY assets/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${GENERATED}/vesharaweb.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES README.md LICENSE ${GENERATED}/copyright ${GENERATED}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
