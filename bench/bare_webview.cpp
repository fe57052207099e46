// The least a WebKitGTK program can be: one window, one web view on the default web context,
// one page, and F5 to reload it (the page sees the key too, as the client's page does). The
// benchmark runs it beside the client to show what the
// client itself costs.
//
//   bare_webview URL [WIDTHxHEIGHT]

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (!gtk_init_check(&argc, &argv)) {
    std::fprintf(stderr, "bare_webview: cannot open the display\n");
    return 1;
  }
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: bare_webview URL [WIDTHxHEIGHT]\n");
    return 2;
  }
  // The client's login window size unless told otherwise.
  int width = 1135;
  int height = 737;
  if (argc == 3 &&
      (std::sscanf(argv[2], "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0)) {
    std::fprintf(stderr, "bare_webview: bad size '%s'\n", argv[2]);
    return 2;
  }

  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), width, height);
  gtk_window_set_title(GTK_WINDOW(window), "bare_webview");
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);

  GtkWidget* view = webkit_web_view_new();
  gtk_container_add(GTK_CONTAINER(window), view);
  // A key the page leaves unhandled comes to the window again, the same event handed back by
  // WebKit: one reload for each press, told apart by its time.
  g_signal_connect(window, "key-press-event",
                   G_CALLBACK(+[](GtkWidget*, GdkEventKey* key, gpointer web) -> gboolean {
                     static guint32 lastPress = 0;
                     if (key->keyval != GDK_KEY_F5 || key->time == lastPress) return FALSE;
                     lastPress = key->time;
                     webkit_web_view_reload(WEBKIT_WEB_VIEW(web));
                     return FALSE;
                   }),
                   view);
  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), argv[1]);
  gtk_widget_show_all(window);

  gtk_main();
  return 0;
}
