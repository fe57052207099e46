/*
 * Reads and writes a document's properties by name through ui::win32, using fake automation
 * objects in place of a live browser. A Page links six fakes into a chain from the control through
 * the document to the body and root element and their styles. The tests alter one link or property
 * and then call CompatModeByName or StyleByName on the control. References are counted after each
 * fixture test and after each failure case, so a reference kept too long fails the test even when
 * the values are right.
 */
#include <gtest/gtest.h>

#include <functional>

#include "support/fake_dispatch.h"
#include "ui/win32/dispatch.h"

namespace {

using browser::AutomationError;
using browser::DocumentPart;
using ui::win32::ComPtr;
using win32_test::FakeDispatch;

// What the control's automation object leads to: control.Document (also found as "document")
// with a body and a root element, each with a style.
struct Page {
  Page() {
    control->SetObject("Document", document.Get());
    document->SetText("compatMode", L"CSS1Compat");
    document->SetObject("body", body.Get());
    document->SetObject("documentElement", root.Get());
    body->SetObject("style", bodyStyle.Get());
    root->SetObject("style", rootStyle.Get());
    bodyStyle->SetText("overflow", L"");
    bodyStyle->SetText("fontFamily", L"");
    rootStyle->SetText("overflow", L"");
  }

  // Once the page drops its own links, nothing may still hold any of its objects.
  void ExpectAllReleased() {
    control->SetNull("Document");
    document->SetNull("body");
    document->SetNull("documentElement");
    body->SetNull("style");
    root->SetNull("style");
    for (FakeDispatch* object : {control.Get(), document.Get(), body.Get(), root.Get(),
                                 bodyStyle.Get(), rootStyle.Get()}) {
      // The page's own ComPtr members still hold the objects here, so zero means no reference
      // beyond those.
      EXPECT_EQ(object->ExtraReferences(), 0U);
    }
  }

  ComPtr<FakeDispatch> control = FakeDispatch::Create();
  ComPtr<FakeDispatch> document = FakeDispatch::Create();
  ComPtr<FakeDispatch> body = FakeDispatch::Create();
  ComPtr<FakeDispatch> root = FakeDispatch::Create();
  ComPtr<FakeDispatch> bodyStyle = FakeDispatch::Create();
  ComPtr<FakeDispatch> rootStyle = FakeDispatch::Create();
};

class AutomationTest : public ::testing::Test {
 protected:
  // Runs after the test body's locals are gone, so a style held in a local variable has already
  // let go of its object.
  void TearDown() override { page.ExpectAllReleased(); }
  Page page;
};

TEST_F(AutomationTest, ReadsTheCompatModeThroughTheDocument) {
  EXPECT_EQ(ui::win32::CompatModeByName(page.control.Get()), "CSS1Compat");
  page.document->SetText("compatMode", L"BackCompat");
  EXPECT_EQ(ui::win32::CompatModeByName(page.control.Get()), "BackCompat");
}

TEST_F(AutomationTest, WritesTheStyleOfTheChosenElement) {
  auto body = ui::win32::StyleByName(page.control.Get(), DocumentPart::Body);
  body->Put("overflow", "hidden");
  body->Put("fontFamily", "微软雅黑");
  ui::win32::StyleByName(page.control.Get(), DocumentPart::DocumentElement)->Put("overflow", "");
  EXPECT_EQ(page.bodyStyle->Writes(),
            (std::vector<std::string>{"overflow=hidden", "fontFamily=微软雅黑"}));
  // Writing an empty value is still a write: it must arrive as "overflow=" and not be skipped.
  EXPECT_EQ(page.rootStyle->Writes(), std::vector<std::string>{"overflow="});
}

// Covers both forms of a missing element, a null value and an object value with a null pointer.
// Both give nullptr and no exception, unlike an existing element whose style is null, which throws
// in the cases below.
TEST_F(AutomationTest, AnEmptyOrNullElementHasNoStyle) {
  page.document->SetNull("body");
  EXPECT_EQ(ui::win32::StyleByName(page.control.Get(), DocumentPart::Body), nullptr);
  page.document->SetObject("documentElement", nullptr);
  EXPECT_EQ(ui::win32::StyleByName(page.control.Get(), DocumentPart::DocumentElement), nullptr);
}

TEST(AutomationFailureTest, AFailedReadByNameThrows) {
  const struct {
    const char* what;
    std::function<void(Page&)> arrange;
  } cases[] = {
      {"no document", [](Page& p) { p.control->SetNull("Document"); }},
      {"a document that is text", [](Page& p) { p.control->SetText("Document", L"x"); }},
      {"a failing compatMode", [](Page& p) { p.document->SetFailing("compatMode"); }},
      {"a failing style", [](Page& p) { p.body->SetFailing("style"); }},
      {"a null style", [](Page& p) { p.body->SetNull("style"); }},
  };
  for (const auto& c : cases) {
    // A fresh page for each case keeps one broken link from hiding the next. The two style cases
    // leave compatMode readable, so there the exception has to come from StyleByName.
    Page page;
    c.arrange(page);
    EXPECT_THROW(
        {
          ui::win32::CompatModeByName(page.control.Get());
          ui::win32::StyleByName(page.control.Get(), DocumentPart::Body);
        },
        AutomationError)
        << c.what;
    // The exception cut the walk short, so this shows that the objects reached before it were
    // released during unwinding.
    page.ExpectAllReleased();
  }
}

TEST_F(AutomationTest, OnlyAStyleReachedByNameReportsAFailedWrite) {
  page.bodyStyle->SetFailing("overflow");
  auto byName = ui::win32::StyleByName(page.control.Get(), DocumentPart::Body);
  EXPECT_THROW(byName->Put("overflow", "hidden"), AutomationError);
  // This name was never set on the fake, so an unknown property is covered as well as a known one
  // that fails.
  EXPECT_THROW(byName->Put("noSuchProperty", "x"), AutomationError);

  // Same style object and same two writes as above; with false as the second argument, neither
  // failure may reach the caller.
  ui::win32::DispatchStyle fromDocument(ComPtr<IDispatch>::Share(page.bodyStyle.Get()), false);
  EXPECT_NO_THROW(fromDocument.Put("overflow", "hidden"));
  EXPECT_NO_THROW(fromDocument.Put("noSuchProperty", "x"));
}

}  // namespace
