#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace browser {

// The slice of the HTML document model the windows use. Each object is obtained for one step
// and released when that step ends.

class HtmlStyle {
 public:
  virtual ~HtmlStyle() = default;
  virtual void Put(std::string_view property, std::string_view value) = 0;
};

class HtmlElement {
 public:
  virtual ~HtmlElement() = default;
  // Null when the element has no style.
  virtual std::unique_ptr<HtmlStyle> Style() = 0;
};

class HtmlWindow {
 public:
  virtual ~HtmlWindow() = default;
  // Runs a script in the page's own scope; its result and status are not reported.
  virtual void ExecScript(std::string_view code, std::string_view language) = 0;
};

class HtmlDocument {
 public:
  virtual ~HtmlDocument() = default;
  virtual std::string Title() = 0;
  // Null when the document has no body (yet).
  virtual std::unique_ptr<HtmlElement> Body() = 0;
  // Null when the document has no window.
  virtual std::unique_ptr<HtmlWindow> ParentWindow() = 0;
};

// The elements reachable by name from the control's automation object.
enum class DocumentPart { DocumentElement, Body };

// A get or put by name that failed.
class AutomationError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace browser
