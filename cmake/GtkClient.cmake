# The Linux client: GTK 3 windows and WebKitGTK.
find_package(PkgConfig REQUIRED)
pkg_check_modules(WEBKITGTK REQUIRED IMPORTED_TARGET gtk+-3.0 webkit2gtk-4.1)
pkg_check_modules(APPINDICATOR REQUIRED IMPORTED_TARGET ayatana-appindicator3-0.1)
pkg_check_modules(LIBPNG REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
pkg_check_modules(WAYLAND REQUIRED IMPORTED_TARGET wayland-client)
pkg_get_variable(WAYLAND_PROTOCOLS wayland-protocols pkgdatadir)
find_program(WAYLAND_SCANNER wayland-scanner REQUIRED)

# The xdg-shell protocol's client side, for what GTK does not ask the compositor itself.
enable_language(C)
set(XDG_SHELL_XML ${WAYLAND_PROTOCOLS}/stable/xdg-shell/xdg-shell.xml)
set(XDG_SHELL_DIR ${CMAKE_BINARY_DIR}/generated/wayland)
add_custom_command(
  OUTPUT ${XDG_SHELL_DIR}/xdg-shell-client-protocol.h ${XDG_SHELL_DIR}/xdg-shell-protocol.c
  COMMAND ${CMAKE_COMMAND} -E make_directory ${XDG_SHELL_DIR}
  COMMAND ${WAYLAND_SCANNER} client-header ${XDG_SHELL_XML}
          ${XDG_SHELL_DIR}/xdg-shell-client-protocol.h
  COMMAND ${WAYLAND_SCANNER} private-code ${XDG_SHELL_XML} ${XDG_SHELL_DIR}/xdg-shell-protocol.c
  DEPENDS ${XDG_SHELL_XML})

add_library(veshara_gtk STATIC
  ui/gtk/app_icon.cpp
  ui/gtk/await_result.cpp
  ui/gtk/cairo_canvas.cpp
  ui/gtk/desktop_entry.cpp
  ui/gtk/edge_cursor.cpp
  ui/gtk/click_pairing.cpp
  ui/gtk/control_rules.cpp
  ui/gtk/dispatched_event.cpp
  ui/gtk/event_translation.cpp
  ui/gtk/form_peer.cpp
  ui/gtk/frame_drag.cpp
  ui/gtk/full_screen.cpp
  ui/gtk/gtk_shell.cpp
  ui/gtk/gtk_toolkit.cpp
  ui/gtk/gtk_tray.cpp
  ui/gtk/gtk_widget_peer.cpp
  ui/gtk/html_document.cpp
  ui/gtk/image_decoding.cpp
  ui/gtk/input_pipeline.cpp
  ui/gtk/keyed_shape.cpp
  ui/gtk/native_controls.cpp
  ui/gtk/network_adapter.cpp
  ui/gtk/offscreen_pre_paint.cpp
  ui/gtk/page_permissions.cpp
  ui/gtk/page_scripts.cpp
  ui/gtk/pending_move.cpp
  ui/gtk/popup_menu.cpp
  ui/gtk/save_downloads.cpp
  ui/gtk/script_dialog.cpp
  ui/gtk/staged_move.cpp
  ui/gtk/tray_indicator.cpp
  ui/gtk/wayland_work_area.cpp
  ui/gtk/webkit_browser.cpp
  ui/gtk/webkit_url_cache.cpp
  ui/gtk/work_area.cpp
  ${XDG_SHELL_DIR}/xdg-shell-client-protocol.h
  ${XDG_SHELL_DIR}/xdg-shell-protocol.c
)
target_include_directories(veshara_gtk PRIVATE ${XDG_SHELL_DIR})
target_link_libraries(veshara_gtk PUBLIC veshara_ui PkgConfig::WEBKITGTK
                      PRIVATE PkgConfig::APPINDICATOR PkgConfig::LIBPNG PkgConfig::X11
                              PkgConfig::WAYLAND)

add_executable(vesharaweb app/main_gtk.cpp ${CMAKE_BINARY_DIR}/generated/build_settings.cpp)
target_link_libraries(vesharaweb PRIVATE veshara_client veshara_gtk)
