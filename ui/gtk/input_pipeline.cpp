#include "ui/gtk/input_pipeline.h"

#include <gtk/gtk.h>

#include <memory>
#include <utility>

#include "ui/application.h"
#include "ui/gtk/dispatched_event.h"
#include "ui/gtk/event_translation.h"
#include "ui/gtk/form_peer.h"
#include "ui/gtk/pending_move.h"

namespace ui::gtk {

namespace {

bool IsKeyEvent(const GdkEvent& event) {
  return event.type == GDK_KEY_PRESS || event.type == GDK_KEY_RELEASE;
}

bool IsInput(const GdkEvent& event) {
  switch (event.type) {
    case GDK_KEY_PRESS:
    case GDK_KEY_RELEASE:
    case GDK_BUTTON_PRESS:
    case GDK_2BUTTON_PRESS:
    case GDK_3BUTTON_PRESS:
    case GDK_BUTTON_RELEASE:
    case GDK_MOTION_NOTIFY:
    case GDK_SCROLL:
      return true;
    default:
      return false;
  }
}

// IBus and Fcitx take a key and answer later; one their engine does not want goes back into
// GDK's queue with this bit of its state set.
bool ReturnedByInputMethod(const GdkEvent& event) {
  return IsKeyEvent(event) && (event.key.state & GDK_MODIFIER_RESERVED_25_MASK) != 0;
}

// Keys go to the window of the focus widget, as Windows sends them to the focus window; GDK
// reports them at the toplevel.
WindowHandle KeyTarget(const GdkEvent& event) {
  gpointer owner = nullptr;
  gdk_window_get_user_data(event.any.window, &owner);
  GtkWidget* toplevel = owner != nullptr ? gtk_widget_get_toplevel(GTK_WIDGET(owner)) : nullptr;
  GtkWidget* focus = GTK_IS_WINDOW(toplevel) ? gtk_window_get_focus(GTK_WINDOW(toplevel)) : nullptr;
  GdkWindow* target = focus != nullptr && gtk_widget_get_realized(focus)
                          ? gtk_widget_get_window(focus)
                          : event.any.window;
  return reinterpret_cast<WindowHandle>(target);
}

// A hidden window takes no keys: a key whose window the filter hid never reaches the page,
// which would answer it after the window had gone and leave the next key unanswered.
void ToWidget(GdkEvent* event) {
  if (IsKeyEvent(*event) && !gdk_window_is_viewable(event->any.window)) return;
  gtk_main_do_event(event);
}

}  // namespace

ApplicationObject* InputPipeline::SetApplication(ApplicationObject* application) {
  return std::exchange(application_, application);
}

void InputPipeline::Dispatch(GdkEvent* event, gpointer self) {
  static_cast<InputPipeline*>(self)->Run(
      event, ReturnedByInputMethod(*event) ? Stage::kDeliver : Stage::kPair);
}

void InputPipeline::Run(GdkEvent* event, Stage entry) {
  if (Hold(*event, entry)) return;
  if (entry == Stage::kDeliver) {
    ToWidget(event);
    return;
  }
  const auto press = Pair(*event);
  if (press == PressKind::kRepeat && pressDiscarded_) return;
  const DispatchedEvent dispatched(press);
  const auto edge = EdgeUnder(*event);
  auto message = Translate(*event, press, edge);
  if (message && Filter(*message)) {
    if (press) pressDiscarded_ = true;
    if (!dispatched.TakenByBrowser()) return;
  }
  Deliver(event, edge);
}

// While the application is busy, input waits as it would in a blocked thread's queue: it goes
// on afterwards, in its order.
bool InputPipeline::Hold(const GdkEvent& event, Stage entry) {
  if (application_ == nullptr || !application_->InputBlocked() || !IsInput(event)) return false;
  std::shared_ptr<GdkEvent> held(gdk_event_copy(&event), gdk_event_free);
  application_->WhenInputAllowed([this, held, entry] { Run(held.get(), entry); });
  return true;
}

std::optional<PressKind> InputPipeline::Pair(const GdkEvent& event) {
  FollowPointer(event);
  const auto press = clicks_.Pair(event);
  if (press && press != PressKind::kRepeat) pressDiscarded_ = false;
  return press;
}

std::optional<Message> InputPipeline::Translate(const GdkEvent& event,
                                                std::optional<PressKind> press,
                                                const std::optional<EdgeHit>& edge) {
  auto message = TranslateEvent(event, keysDown_, press);
  if (!message) return std::nullopt;
  if (IsKeyEvent(event)) message->hwnd = KeyTarget(event);
  if (edge) *message = NonClientMessage(*message, edge->form->Handle(), edge->code);
  return message;
}

bool InputPipeline::Filter(Message& message) {
  return application_ != nullptr && systemDialogs_ == 0 && application_->ProcessMessage(message);
}

// Pointer events on a form's edge are the form's and never reach the control under them.
void InputPipeline::Deliver(GdkEvent* event, const std::optional<EdgeHit>& edge) {
  if (edge) {
    TakeEdgeEvent(*event, *edge);
    return;
  }
  if (event->type == GDK_MOTION_NOTIFY) LeaveEdges();
  ToWidget(event);
}

}  // namespace ui::gtk
