/*
 * Registers one D-Bus object for a tray icon, answers property reads from the strings and flag the
 * setters keep, and turns incoming method calls into the callbacks of TrayClicks. A setter stores
 * the new value first and then emits a signal; a panel that hears it reads the value back through
 * OnGetProperty, so the order matters. NewStatus alone carries its value along. GDBus holds the
 * object's own address as user data, which is why the destructor ends the registration.
 */
#include "ui/gtk/status_notifier_item.h"

#include <utility>

#include "ui/gtk/program_identity.h"

namespace ui::gtk {

namespace {

constexpr const char* kInterface = "org.kde.StatusNotifierItem";

// GDBus checks calls against this table before the handlers run: an unlisted method or property,
// or arguments of another type, are refused. The handlers rely on that and read names and
// arguments unchecked, so a member added here needs its branch there.
constexpr const char* kIntrospection = R"xml(<node>
  <interface name="org.kde.StatusNotifierItem">
    <property name="Category" type="s" access="read"/>
    <property name="Id" type="s" access="read"/>
    <property name="Title" type="s" access="read"/>
    <property name="Status" type="s" access="read"/>
    <property name="IconThemePath" type="s" access="read"/>
    <property name="IconName" type="s" access="read"/>
    <property name="ToolTip" type="(sa(iiay)ss)" access="read"/>
    <property name="ItemIsMenu" type="b" access="read"/>
    <property name="Menu" type="o" access="read"/>
    <method name="Activate"><arg name="x" type="i"/><arg name="y" type="i"/></method>
    <method name="SecondaryActivate"><arg name="x" type="i"/><arg name="y" type="i"/></method>
    <method name="ContextMenu"><arg name="x" type="i"/><arg name="y" type="i"/></method>
    <method name="Scroll"><arg name="delta" type="i"/><arg name="orientation" type="s"/></method>
    <signal name="NewTitle"/>
    <signal name="NewIcon"/>
    <signal name="NewToolTip"/>
    <signal name="NewStatus"><arg name="status" type="s"/></signal>
  </interface>
</node>)xml";

// Parsed on first use and kept for the life of the process. The node owns its interfaces, so the
// one wanted takes a reference of its own before the node is released.
GDBusInterfaceInfo* InterfaceInfo() {
  static GDBusInterfaceInfo* const info = [] {
    GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kIntrospection, nullptr);
    GDBusInterfaceInfo* found = g_dbus_interface_info_ref(node->interfaces[0]);
    g_dbus_node_info_unref(node);
    return found;
  }();
  return info;
}

const char* StatusName(bool active) { return active ? "Active" : "Passive"; }

}  // namespace

StatusNotifierItem::StatusNotifierItem(GDBusConnection* bus, std::string path, std::string menuPath,
                                       TrayClicks clicks)
    : bus_(bus),
      path_(std::move(path)),
      menuPath_(std::move(menuPath)),
      clicks_(std::move(clicks)) {
  // The null entry is the property setter: the table above lists read-only properties.
  static const GDBusInterfaceVTable vtable{OnMethodCall, OnGetProperty, nullptr, {}};
  // Gives 0 when the registration fails, for instance when the path already carries this
  // interface; the destructor then has nothing to undo.
  object_ = g_dbus_connection_register_object(bus_, path_.c_str(), InterfaceInfo(), &vtable, this,
                                              nullptr, nullptr);
}

StatusNotifierItem::~StatusNotifierItem() {
  if (object_ != 0) g_dbus_connection_unregister_object(bus_, object_);
}

// Folder and name both change before the one signal, so a panel that reads them back gets a
// matching pair.
void StatusNotifierItem::SetIcon(std::string_view themePath, std::string_view name) {
  iconThemePath_ = themePath;
  iconName_ = name;
  Emit("NewIcon");
}

// The tooltip shows the title too, hence two signals for one change, and none when the title is
// the same.
void StatusNotifierItem::SetTitle(std::string_view title) {
  if (title_ == title) return;
  title_ = title;
  Emit("NewTitle");
  Emit("NewToolTip");
}

void StatusNotifierItem::SetActive(bool active) {
  if (active_ == active) return;
  active_ = active;
  Emit("NewStatus", g_variant_new("(s)", StatusName(active_)));
}

// The null destination broadcasts the signal. A floating parameters value is taken over by the
// call, so SetActive has nothing to release.
void StatusNotifierItem::Emit(const char* signal, GVariant* parameters) {
  g_dbus_connection_emit_signal(bus_, nullptr, path_.c_str(), kInterface, signal, parameters,
                                nullptr);
}

void StatusNotifierItem::OnMethodCall(GDBusConnection* /*bus*/, const gchar* /*sender*/,
                                      const gchar* /*path*/, const gchar* /*interface*/,
                                      const gchar* method, GVariant* parameters,
                                      GDBusMethodInvocation* invocation, gpointer self) {
  auto* item = static_cast<StatusNotifierItem*>(self);
  const std::string_view name = method;
  if (name == "Activate" || name == "SecondaryActivate") {
    // Answered before the callback, so the panel does not wait for what the click sets off.
    g_dbus_method_invocation_return_value(invocation, nullptr);
    item->clicks_.activate();
    return;
  }
  if (name == "ContextMenu") {
    Point at;
    g_variant_get(parameters, "(ii)", &at.x, &at.y);
    // Here the answer depends on the callback, so it comes after it: false becomes a D-Bus error
    // that the panel can act on.
    if (item->clicks_.openMenu(at)) {
      g_dbus_method_invocation_return_value(invocation, nullptr);
    } else {
      g_dbus_method_invocation_return_error_literal(
          invocation, G_DBUS_ERROR, G_DBUS_ERROR_NOT_SUPPORTED,
          "No menu can open here: panels show the one in Menu");
    }
    return;
  }
  g_dbus_method_invocation_return_value(invocation, nullptr);  // Scroll: nothing to scroll
}

GVariant* StatusNotifierItem::OnGetProperty(GDBusConnection* /*bus*/, const gchar* /*sender*/,
                                            const gchar* /*path*/, const gchar* /*interface*/,
                                            const gchar* property, GError** /*error*/,
                                            gpointer self) {
  auto* item = static_cast<StatusNotifierItem*>(self);
  const std::string_view name = property;
  if (name == "Category") return g_variant_new_string("ApplicationStatus");
  if (name == "Id") return g_variant_new_string(kProgramName);
  if (name == "Title") return g_variant_new_string(item->title_.c_str());
  if (name == "Status") return g_variant_new_string(StatusName(item->active_));
  if (name == "IconThemePath") return g_variant_new_string(item->iconThemePath_.c_str());
  if (name == "IconName") return g_variant_new_string(item->iconName_.c_str());
  if (name == "ToolTip") {
    // Icon name, pictures, title, text. An empty array has no element to take its type from, so
    // the type is given.
    return g_variant_new("(s@a(iiay)ss)", "",
                         g_variant_new_array(G_VARIANT_TYPE("(iiay)"), nullptr, 0),
                         item->title_.c_str(), "");
  }
  if (name == "ItemIsMenu") return g_variant_new_boolean(FALSE);
  return g_variant_new_object_path(item->menuPath_.c_str());  // Menu
}

}  // namespace ui::gtk
