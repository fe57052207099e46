#pragma once

#include <gdk/gdk.h>

#include <optional>
#include <set>

#include "ui/gtk/click_pairing.h"
#include "ui/gtk/frame_drag.h"
#include "ui/message.h"

namespace ui {
class ApplicationObject;
}

namespace ui::gtk {

// Every input event on its way from GDK to its widget, in one pass through four stages, as the
// system's message loop takes a queued message:
// - pair: a button press is a plain press, a double click, or GDK's repeat of a press;
// - translate: the queued message the event stands for; on a form's edge, the form's own
//   non-client message;
// - filter: the application's filter sees the message, and may discard it;
// - deliver: what the filter let through, or what a browser took inside it, goes to its widget
//   (or to the form's edge).
// Input held back while the application is busy enters again where it was held; a key that an
// input method gives back enters at delivery, since the filter saw it when it was pressed.
class InputPipeline {
 public:
  // The application whose filter sees the input; none: input goes to GTK unfiltered. Returns
  // the one before.
  ApplicationObject* SetApplication(ApplicationObject* application);
  void SetClickPairing(const ClickPairing& clicks) { clicks_ = clicks; }
  // A system dialog runs in GTK's own loop: its input bypasses the filter.
  void BeginSystemDialog() { ++systemDialogs_; }
  void EndSystemDialog() { --systemDialogs_; }

  // GDK's event handler; self is the pipeline.
  static void Dispatch(GdkEvent* event, gpointer self);

 private:
  enum class Stage { kPair, kDeliver };

  void Run(GdkEvent* event, Stage entry);
  bool Hold(const GdkEvent& event, Stage entry);
  std::optional<PressKind> Pair(const GdkEvent& event);
  std::optional<Message> Translate(const GdkEvent& event, std::optional<PressKind> press,
                                   const std::optional<EdgeHit>& edge);
  bool Filter(Message& message);
  static void Deliver(GdkEvent* event, const std::optional<EdgeHit>& edge);

  ApplicationObject* application_ = nullptr;
  // GTK's defaults until the desktop's settings are read.
  ClickPairing clicks_{400, 5};
  // The filter discarded the last press: GDK's repeat of it goes nowhere either.
  bool pressDiscarded_ = false;
  std::set<guint16> keysDown_;
  int systemDialogs_ = 0;
};

}  // namespace ui::gtk
