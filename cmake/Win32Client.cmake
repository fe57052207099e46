# The Windows client: Win32 windows and the WebBrowser ActiveX control.
enable_language(RC)
# The tests find the client beside themselves.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

add_library(veshara_win32 STATIC
  ui/win32/browser_emulation.cpp
  ui/win32/browser_event_sink.cpp
  ui/win32/check_box_peer.cpp
  ui/win32/container_peer.cpp
  ui/win32/control_access.cpp
  ui/win32/dc_canvas.cpp
  ui/win32/dib.cpp
  ui/win32/dispatch.cpp
  ui/win32/edge_pass_through.cpp
  ui/win32/font.cpp
  ui/win32/form_peer.cpp
  ui/win32/hidden_window.cpp
  ui/win32/html_document.cpp
  ui/win32/list_box_peer.cpp
  ui/win32/message_loop.cpp
  ui/win32/message_record.cpp
  ui/win32/ole_site.cpp
  ui/win32/popup_menu.cpp
  ui/win32/tab_key.cpp
  ui/win32/text.cpp
  ui/win32/url_cache_enumeration.cpp
  ui/win32/tray_peer.cpp
  ui/win32/variant.cpp
  ui/win32/web_browser_peer.cpp
  ui/win32/wic_image.cpp
  ui/win32/win32_shell.cpp
  ui/win32/win32_toolkit.cpp
  ui/win32/window_peer.cpp
  ui/win32/wininet_cache.cpp
)
# Windows 7 and later; the W functions throughout.
target_compile_definitions(veshara_win32 PUBLIC UNICODE _UNICODE NOMINMAX _WIN32_WINNT=0x0601)
target_link_libraries(veshara_win32 PUBLIC
  veshara_ui advapi32 user32 gdi32 msimg32 comctl32 shell32 ole32 oleaut32 uuid windowscodecs netapi32 wininet)

# Resources: the icon (assets/), the version block and the manifest.
set(ICON_FILE ${CMAKE_SOURCE_DIR}/assets/app_icon.ico)
set(MANIFEST_FILE ${CMAKE_BINARY_DIR}/generated/vesharaweb.manifest)
set(RC_FILE ${CMAKE_BINARY_DIR}/generated/vesharaweb.rc)
configure_file(app/win32/vesharaweb.manifest.in ${MANIFEST_FILE} @ONLY)
configure_file(app/win32/vesharaweb.rc.in ${RC_FILE} @ONLY)
set_source_files_properties(${RC_FILE} PROPERTIES OBJECT_DEPENDS "${ICON_FILE};${MANIFEST_FILE}")

add_executable(vesharaweb WIN32
  app/main_win32.cpp ${CMAKE_BINARY_DIR}/generated/build_settings.cpp ${RC_FILE})
set_target_properties(vesharaweb PROPERTIES OUTPUT_NAME VesharaWEB)
target_link_options(vesharaweb PRIVATE -municode)
target_link_libraries(vesharaweb PRIVATE veshara_client veshara_win32)
