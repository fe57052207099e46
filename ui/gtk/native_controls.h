#pragma once

#include <gtk/gtk.h>

#include "ui/gtk/gtk_widget_peer.h"

namespace ui::gtk {

// A GtkCheckButton whose label is the peer's text.
class GtkCheckBoxPeer : public GtkWidgetPeer, public CheckBoxPeer {
 public:
  explicit GtkCheckBoxPeer(GtkWidgetPeer& parent);
  void SetChecked(bool checked) override;
  bool Checked() const override;
};

// One text column in a scrolled tree view without headers, every row equally high.
class GtkListBoxPeer : public GtkWidgetPeer, public ListBoxPeer {
 public:
  explicit GtkListBoxPeer(GtkWidgetPeer& parent);
  ~GtkListBoxPeer() override;
  void SetItemHeight(int height) override;
  void AddItem(std::string_view text) override;
  std::size_t ItemCount() const override;
  std::string Item(std::size_t index) const override;

 protected:
  GtkWidget* FocusWidget() const override { return view_; }

 private:
  GtkListStore* rows_;
  GtkWidget* view_;
  GtkCellRenderer* renderer_;
};

}  // namespace ui::gtk
