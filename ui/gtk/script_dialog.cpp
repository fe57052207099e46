/*
 * Shows script dialogs with capped text in a GTK window and hands the player's answer back to the
 * page. ShowCappedScriptDialog declines what needs no capping, otherwise builds the window and
 * returns without waiting for an answer. What is needed later travels in a heap-allocated
 * OpenDialog, which OnResponse gets as its signal data, uses to answer the script and then frees,
 * along with the window.
 */
#include "ui/gtk/script_dialog.h"

#include <string>
#include <string_view>

#include "ui/browser/dialog_text.h"
#include "ui/gtk/program_identity.h"

namespace ui::gtk {

namespace {

constexpr int kTextWidth = 480;
constexpr int kTextHeight = 320;
constexpr int kPadding = 8;

struct OpenDialog {
  WebKitScriptDialog* script;
  GtkWidget* entry;
};

void OnResponse(GtkDialog* window, gint response, gpointer data) {
  auto* open = static_cast<OpenDialog*>(data);
  // Closing the window without a button gives a response other than OK, so it counts as a refusal:
  // a confirm is answered false and a prompt gets no text.
  const bool accepted = response == GTK_RESPONSE_OK;
  switch (webkit_script_dialog_get_dialog_type(open->script)) {
    case WEBKIT_SCRIPT_DIALOG_CONFIRM:
      webkit_script_dialog_confirm_set_confirmed(open->script, accepted);
      break;
    case WEBKIT_SCRIPT_DIALOG_PROMPT:
      if (accepted) {
        webkit_script_dialog_prompt_set_text(open->script,
                                             gtk_entry_get_text(GTK_ENTRY(open->entry)));
      }
      break;
    default:
      break;
  }
  // The page's script waits until this close, so the answer must be set before it.
  webkit_script_dialog_close(open->script);
  webkit_script_dialog_unref(open->script);
  delete open;
  gtk_widget_destroy(GTK_WIDGET(window));
}

}  // namespace

bool ShowCappedScriptDialog(WebKitWebView* view, WebKitScriptDialog* dialog) {
  const WebKitScriptDialogType type = webkit_script_dialog_get_dialog_type(dialog);
  if (type == WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM) return false;
  const char* message = webkit_script_dialog_get_message(dialog);
  const std::string_view text = message != nullptr ? message : "";
  const std::string capped = browser::CappedDialogText(text);
  // Text that capping leaves unchanged is declined before any widget is built, so there is nothing
  // to free.
  if (capped == text) return false;

  GtkWidget* toplevel = gtk_widget_get_toplevel(GTK_WIDGET(view));
  GtkWidget* window = gtk_dialog_new();
  gtk_window_set_title(GTK_WINDOW(window), kWindowClass);
  if (GTK_IS_WINDOW(toplevel))
    gtk_window_set_transient_for(GTK_WINDOW(window), GTK_WINDOW(toplevel));
  gtk_window_set_modal(GTK_WINDOW(window), TRUE);
  if (type != WEBKIT_SCRIPT_DIALOG_ALERT) {
    gtk_dialog_add_button(GTK_DIALOG(window), "取消", GTK_RESPONSE_CANCEL);
  }
  gtk_dialog_add_button(GTK_DIALOG(window), "确定", GTK_RESPONSE_OK);
  gtk_dialog_set_default_response(GTK_DIALOG(window), GTK_RESPONSE_OK);

  GtkWidget* area = gtk_dialog_get_content_area(GTK_DIALOG(window));
  gtk_container_set_border_width(GTK_CONTAINER(area), kPadding);
  GtkWidget* label = gtk_label_new(capped.c_str());
  gtk_label_set_line_wrap(GTK_LABEL(label), TRUE);
  gtk_label_set_line_wrap_mode(GTK_LABEL(label), PANGO_WRAP_WORD_CHAR);
  gtk_label_set_xalign(GTK_LABEL(label), 0);
  gtk_label_set_max_width_chars(GTK_LABEL(label), 60);
  GtkWidget* scroller = gtk_scrolled_window_new(nullptr, nullptr);
  // Without horizontal scrolling the label has to wrap, inside a word if need be, and long text
  // scrolls vertically.
  gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scroller), GTK_POLICY_NEVER,
                                 GTK_POLICY_AUTOMATIC);
  gtk_widget_set_size_request(scroller, kTextWidth, kTextHeight);
  gtk_container_add(GTK_CONTAINER(scroller), label);
  gtk_box_pack_start(GTK_BOX(area), scroller, TRUE, TRUE, 0);

  // The reference keeps the script dialog alive and unanswered after this function returns;
  // OnResponse drops it. The entry stays null except for a prompt.
  auto* open = new OpenDialog{webkit_script_dialog_ref(dialog), nullptr};
  if (type == WEBKIT_SCRIPT_DIALOG_PROMPT) {
    open->entry = gtk_entry_new();
    const char* initial = webkit_script_dialog_prompt_get_default_text(dialog);
    gtk_entry_set_text(GTK_ENTRY(open->entry), initial != nullptr ? initial : "");
    gtk_entry_set_activates_default(GTK_ENTRY(open->entry), TRUE);
    gtk_box_pack_start(GTK_BOX(area), open->entry, FALSE, FALSE, 0);
  }
  g_signal_connect(window, "response", G_CALLBACK(OnResponse), open);
  gtk_widget_show_all(window);
  return true;
}

}  // namespace ui::gtk
