#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "ui/browser/document.h"

namespace ui::gtk {

// What the page told us about the current top document.
struct TopDocumentState {
  bool committed = false;
  std::string compatMode = "BackCompat";
  bool hasBody = false;
  bool hasDocumentElement = false;
  std::string title;
};

// The view a document belongs to, as the document sees it.
class DocumentView {
 public:
  virtual ~DocumentView() = default;
  // Runs a script on the top document, in the client's own script world: it shares the page's
  // document, not the page's script globals. Its result is dropped.
  virtual void Evaluate(const std::string& script) = 0;
  virtual const TopDocumentState& State() const = 0;
};

// The top document of a WebKit view. Reads come from what the page last reported to the view;
// writes are scripts the view runs in the page, so an object never outlives its use there.
class WebKitDocument : public browser::HtmlDocument {
 public:
  explicit WebKitDocument(DocumentView& view) : view_(view) {}
  std::string Title() override;
  std::unique_ptr<browser::HtmlElement> Body() override;
  std::unique_ptr<browser::HtmlWindow> ParentWindow() override;

 private:
  DocumentView& view_;
};

// The style of the element a script expression (element) names.
class WebKitStyle : public browser::HtmlStyle {
 public:
  WebKitStyle(DocumentView& view, std::string element)
      : view_(view), element_(std::move(element)) {}
  void Put(std::string_view property, std::string_view value) override;

 private:
  DocumentView& view_;
  std::string element_;
};

}  // namespace ui::gtk
