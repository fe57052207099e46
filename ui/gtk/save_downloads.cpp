#include "ui/gtk/save_downloads.h"

#include <glib/gstdio.h>
#include <gtk/gtk.h>

#include <string>

#include "ui/gtk/program_identity.h"

namespace ui::gtk {

namespace {

// One download from the dialog to its end. WebKit deletes whatever lies at a download's
// destination when the download fails, a file that was there before included, so the
// destination is always a file made for it.
struct SavedDownload {
  WebKitDownload* download;
  // While the player has not answered.
  GtkFileChooserNative* dialog = nullptr;
  std::string target;
  std::string partial;
  bool failed = false;
};

constexpr const char* kDialogTitle = "保存文件";

std::string DownloadsFolder() {
  const char* folder = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD);
  return folder != nullptr ? folder : g_get_home_dir();
}

GtkWindow* WindowOf(WebKitDownload* download) {
  WebKitWebView* view = webkit_download_get_web_view(download);
  if (view == nullptr) return nullptr;
  GtkWidget* toplevel = gtk_widget_get_toplevel(GTK_WIDGET(view));
  return GTK_IS_WINDOW(toplevel) ? GTK_WINDOW(toplevel) : nullptr;
}

// A new, empty file in target's folder (taking target's name is then a rename within one file
// system) that nothing else uses; empty when none can be made there. Its name is short and
// hidden: one grown from target's, with WebKit's own suffix on top while it writes, would not
// fit where a long target does.
std::string MakePartialFile(const std::string& target) {
  gchar* folder = g_path_get_dirname(target.c_str());
  std::string name = std::string(folder) + "/." + kProgramName + "-XXXXXX.part";
  g_free(folder);
  const int fd = g_mkstemp(name.data());
  if (fd < 0) return {};
  g_close(fd, nullptr);
  return name;
}

void OnFailed(WebKitDownload* /*download*/, GError* /*error*/, gpointer data) {
  static_cast<SavedDownload*>(data)->failed = true;
}

// Raised last, after a failure too, which may come while the dialog is still open.
void OnFinished(WebKitDownload* download, gpointer data) {
  auto* saved = static_cast<SavedDownload*>(data);
  if (saved->dialog != nullptr) {
    g_signal_handlers_disconnect_by_data(saved->dialog, saved);
    gtk_native_dialog_destroy(GTK_NATIVE_DIALOG(saved->dialog));
    g_object_unref(saved->dialog);
  }
  if (!saved->partial.empty() &&
      (saved->failed || g_rename(saved->partial.c_str(), saved->target.c_str()) != 0)) {
    g_remove(saved->partial.c_str());
  }
  g_signal_handlers_disconnect_by_data(download, saved);
  g_object_unref(download);
  delete saved;
}

void Start(SavedDownload& saved, const std::string& target) {
  saved.partial = MakePartialFile(target);
  if (saved.partial.empty()) {
    webkit_download_cancel(saved.download);
    return;
  }
  saved.target = target;
  gchar* uri = g_filename_to_uri(saved.partial.c_str(), nullptr, nullptr);
  webkit_download_set_allow_overwrite(saved.download, TRUE);
  webkit_download_set_destination(saved.download, uri);
  g_free(uri);
}

// Starting or cancelling the download may end it at once, and saved with it.
void OnChosen(GtkNativeDialog* dialog, gint response, gpointer data) {
  auto& saved = *static_cast<SavedDownload*>(data);
  saved.dialog = nullptr;
  gchar* path = response == GTK_RESPONSE_ACCEPT
                    ? gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog))
                    : nullptr;
  if (path != nullptr) {
    Start(saved, path);
    g_free(path);
  } else {
    webkit_download_cancel(saved.download);
  }
  g_object_unref(dialog);
}

// The dialog is driven by the main loop, so the pages go on while it is open.
gboolean OnDecideDestination(WebKitDownload* download, gchar* suggestedName, gpointer data) {
  GtkFileChooserNative* dialog = gtk_file_chooser_native_new(
      kDialogTitle, WindowOf(download), GTK_FILE_CHOOSER_ACTION_SAVE, nullptr, nullptr);
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
  gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
  gtk_file_chooser_set_current_folder(chooser, DownloadsFolder().c_str());
  gtk_file_chooser_set_current_name(chooser, suggestedName);
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog), TRUE);
  static_cast<SavedDownload*>(data)->dialog = dialog;
  g_signal_connect(dialog, "response", G_CALLBACK(OnChosen), data);
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog));
  return TRUE;
}

void OnDownloadStarted(WebKitWebContext* /*context*/, WebKitDownload* download, gpointer) {
  auto* saved = new SavedDownload{static_cast<WebKitDownload*>(g_object_ref(download))};
  g_signal_connect(download, "decide-destination", G_CALLBACK(OnDecideDestination), saved);
  g_signal_connect(download, "failed", G_CALLBACK(OnFailed), saved);
  g_signal_connect(download, "finished", G_CALLBACK(OnFinished), saved);
}

}  // namespace

void SaveDownloadsWhereThePlayerSays(WebKitWebContext* context) {
  g_signal_connect(context, "download-started", G_CALLBACK(OnDownloadStarted), nullptr);
}

}  // namespace ui::gtk
