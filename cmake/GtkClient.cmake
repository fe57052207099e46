# The Linux client: GTK 3 windows and WebKitGTK.
find_package(PkgConfig REQUIRED)
pkg_check_modules(WEBKITGTK REQUIRED IMPORTED_TARGET gtk+-3.0 webkit2gtk-4.1)
pkg_check_modules(APPINDICATOR REQUIRED IMPORTED_TARGET ayatana-appindicator3-0.1)
pkg_check_modules(LIBPNG REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)

add_library(veshara_gtk STATIC
  ui/gtk/app_icon.cpp
  ui/gtk/await_result.cpp
  ui/gtk/cairo_canvas.cpp
  ui/gtk/desktop_entry.cpp
  ui/gtk/edge_cursor.cpp
  ui/gtk/click_pairing.cpp
  ui/gtk/event_delivery.cpp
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
  ui/gtk/keyed_shape.cpp
  ui/gtk/native_controls.cpp
  ui/gtk/network_adapter.cpp
  ui/gtk/offscreen_pre_paint.cpp
  ui/gtk/pending_move.cpp
  ui/gtk/popup_menu.cpp
  ui/gtk/save_downloads.cpp
  ui/gtk/script_dialog.cpp
  ui/gtk/tray_indicator.cpp
  ui/gtk/webkit_browser.cpp
  ui/gtk/webkit_url_cache.cpp
)
target_link_libraries(veshara_gtk PUBLIC veshara_ui PkgConfig::WEBKITGTK
                      PRIVATE PkgConfig::APPINDICATOR PkgConfig::LIBPNG PkgConfig::X11)

add_executable(vesharaweb app/main_gtk.cpp ${CMAKE_BINARY_DIR}/generated/build_settings.cpp)
target_link_libraries(vesharaweb PRIVATE veshara_client veshara_gtk)
