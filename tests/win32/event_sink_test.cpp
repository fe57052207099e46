#include <gtest/gtest.h>

#include <exdispid.h>

#include "support/fake_dispatch.h"
#include "support/recording_events.h"
#include "ui/win32/browser_event_sink.h"
#include "ui/win32/variant.h"

namespace {

using ui::win32::ComPtr;
using win32_test::FakeDispatch;

// Arguments as the control passes them: by value for objects, by reference for the URL (a
// variant holding a BSTR) and for Cancel; rgvarg holds them last first.
class EventSinkTest : public ::testing::Test {
 protected:
  EventSinkTest() {
    VariantInit(&urlValue);
    urlValue.vt = VT_BSTR;
    urlValue.bstrVal = SysAllocString(L"http://s12.游戏.test/?client=pc");
  }
  ~EventSinkTest() override {
    VariantClear(&urlValue);
    sink->Detach();
  }

  static VARIANT Object(IDispatch* object) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_DISPATCH;
    v.pdispVal = object;
    return v;
  }
  VARIANT UrlReference() { return Reference(&urlValue); }
  void Raise(DISPID id, std::vector<VARIANT> lastFirst) {
    DISPPARAMS params{lastFirst.data(), nullptr, static_cast<UINT>(lastFirst.size()), 0};
    sink->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, nullptr, nullptr,
                 nullptr);
  }
  static VARIANT Reference(VARIANT_BOOL* flag) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BOOL | VT_BYREF;
    v.pboolVal = flag;
    return v;
  }
  static VARIANT Reference(VARIANT* value) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_VARIANT | VT_BYREF;
    v.pvarVal = value;
    return v;
  }
  static VARIANT Empty() {
    VARIANT v;
    VariantInit(&v);
    return v;
  }
  // BeforeNavigate2(pDisp, URL, Flags, TargetFrameName, PostData, Headers, Cancel).
  VARIANT_BOOL RaiseBeforeNavigate(VARIANT_BOOL cancel) {
    Raise(DISPID_BEFORENAVIGATE2, {Reference(&cancel), Empty(), Empty(), Empty(), Empty(),
                                   UrlReference(), Object(control.Get())});
    return cancel;
  }
  // NavigateError(pDisp, URL, Frame, StatusCode, Cancel).
  VARIANT_BOOL RaiseNavigateError(IDispatch* raisedBy, LONG status) {
    VARIANT_BOOL cancel = VARIANT_FALSE;
    VARIANT statusValue;
    VariantInit(&statusValue);
    statusValue.vt = VT_I4;
    statusValue.lVal = status;
    Raise(DISPID_NAVIGATEERROR,
          {Reference(&cancel), Reference(&statusValue), Empty(), UrlReference(), Object(raisedBy)});
    return cancel;
  }

  ComPtr<FakeDispatch> control = FakeDispatch::Create();
  ComPtr<FakeDispatch> frame = FakeDispatch::Create();
  win32_test::RecordingEvents events;
  ComPtr<ui::win32::BrowserEventSink> sink{
      new ui::win32::BrowserEventSink(events, static_cast<IDispatch*>(control.Get()))};
  VARIANT urlValue;
};

TEST_F(EventSinkTest, BeforeNavigateReportsTheUrlAndWritesCancelBack) {
  events.onBeforeNavigate = [](const std::string& url, bool& cancel) {
    cancel = url.find("client=pc") != std::string::npos;
  };
  EXPECT_EQ(RaiseBeforeNavigate(VARIANT_FALSE), VARIANT_TRUE);
  EXPECT_EQ(events.lines, std::vector<std::string>{"before http://s12.游戏.test/?client=pc"});

  events.onBeforeNavigate = nullptr;
  EXPECT_EQ(RaiseBeforeNavigate(VARIANT_FALSE), VARIANT_FALSE);
  // A navigation another sink cancelled stays cancelled.
  EXPECT_EQ(RaiseBeforeNavigate(VARIANT_TRUE), VARIANT_TRUE);
}

TEST_F(EventSinkTest, CompletionsTellTheControlFromItsFrames) {
  Raise(DISPID_NAVIGATECOMPLETE2, {UrlReference(), Object(control.Get())});
  Raise(DISPID_NAVIGATECOMPLETE2, {UrlReference(), Object(frame.Get())});
  Raise(DISPID_DOCUMENTCOMPLETE, {UrlReference(), Object(frame.Get())});
  Raise(DISPID_DOCUMENTCOMPLETE, {UrlReference(), Object(control.Get())});
  Raise(DISPID_DOWNLOADCOMPLETE, {});
  EXPECT_EQ(events.lines, (std::vector<std::string>{
                              "navigated top http://s12.游戏.test/?client=pc",
                              "navigated frame http://s12.游戏.test/?client=pc",
                              "complete frame http://s12.游戏.test/?client=pc",
                              "complete top http://s12.游戏.test/?client=pc",
                              "download",
                          }));
}

TEST_F(EventSinkTest, OnlyATopLevelPageThatCouldNotBeHadIsAnError) {
  constexpr LONG kCannotConnect = static_cast<LONG>(0x800C0004);  // INET_E_CANNOT_CONNECT
  events.cancelErrors = true;
  EXPECT_EQ(RaiseNavigateError(control.Get(), kCannotConnect), VARIANT_TRUE);
  EXPECT_EQ(RaiseNavigateError(frame.Get(), kCannotConnect), VARIANT_FALSE);
  EXPECT_EQ(RaiseNavigateError(control.Get(), 404), VARIANT_FALSE);
  EXPECT_EQ(RaiseNavigateError(control.Get(), 500), VARIANT_FALSE);
  EXPECT_EQ(events.lines, std::vector<std::string>{"error http://s12.游戏.test/?client=pc"});
}

TEST_F(EventSinkTest, OtherEventsAndEventsAfterDetachReachNobody) {
  Raise(DISPID_TITLECHANGE, {UrlReference()});
  Raise(DISPID_DOWNLOADBEGIN, {});
  sink->Detach();
  Raise(DISPID_DOWNLOADCOMPLETE, {});
  EXPECT_EQ(RaiseBeforeNavigate(VARIANT_FALSE), VARIANT_FALSE);
  EXPECT_TRUE(events.lines.empty());
}

}  // namespace
