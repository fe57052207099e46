/*
 * Plays the browser control's part by calling BrowserEventSink::Invoke with hand-built arguments.
 * The results show in two places: the text lines that RecordingEvents collects, and the Cancel
 * flag that the sink writes through a reference. The fakes named control and frame serve only as
 * identities, since the sink is built with the control's pointer and compares events against it.
 * The Raise helpers put the arguments in the order Invoke expects and hand back the flag as the
 * sink left it.
 */
#include <gtest/gtest.h>

#include <exdispid.h>
#include <urlmon.h>

#include <ios>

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
  // VariantClear frees the string that urlValue owns. Detach comes while events is still alive;
  // one test has already detached by then, so a second call must do no harm.
  ~EventSinkTest() override {
    VariantClear(&urlValue);
    sink->Detach();
  }

  // The pointer goes in without AddRef, so the variant only borrows the object. Calling
  // VariantClear on it would release a reference that was never taken.
  static VARIANT Object(IDispatch* object) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_DISPATCH;
    v.pdispVal = object;
    return v;
  }
  VARIANT UrlReference() { return Reference(&urlValue); }
  // The vector is this call's own copy, and params points into it, so the arguments are valid only
  // until Invoke returns. An empty list makes an event with no arguments.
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
  // Chosen over the flag's overload by pointer type. The value pointed to must outlive the call,
  // which is why the URL is a member and the status a local of the raising helper.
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
    // Seven arguments last first: Cancel is at index 0, the URL, second in the signature, at index
    // 5 and the control at index 6.
    Raise(DISPID_BEFORENAVIGATE2, {Reference(&cancel), Empty(), Empty(), Empty(), Empty(),
                                   UrlReference(), Object(control.Get())});
    // The parameter is a local copy that the sink writes to by reference, so the return value is
    // the flag after the event.
    return cancel;
  }
  // NavigateError(pDisp, URL, Frame, StatusCode, Cancel).
  VARIANT_BOOL RaiseNavigateError(IDispatch* raisedBy, LONG status) {
    // Starts as false, so a true result can only have come from the sink.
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
  // Declared after control and events because its constructor takes both, and members are
  // initialized in declaration order.
  ComPtr<ui::win32::BrowserEventSink> sink{
      new ui::win32::BrowserEventSink(events, static_cast<IDispatch*>(control.Get()))};
  VARIANT urlValue;
};

TEST_F(EventSinkTest, BeforeNavigateReportsTheUrlAndWritesCancelBack) {
  events.onBeforeNavigate = [](const std::string& url, bool& cancel) {
    cancel = url.find("client=pc") != std::string::npos;
  };
  // VARIANT_TRUE is -1, so a sink that stored a C++ true as 1 would fail this comparison.
  EXPECT_EQ(RaiseBeforeNavigate(VARIANT_FALSE), VARIANT_TRUE);
  EXPECT_EQ(events.lines, std::vector<std::string>{"before http://s12.游戏.test/?client=pc"});

  events.onBeforeNavigate = nullptr;
  EXPECT_EQ(RaiseBeforeNavigate(VARIANT_FALSE), VARIANT_FALSE);
  // A navigation another sink cancelled stays cancelled.
  EXPECT_EQ(RaiseBeforeNavigate(VARIANT_TRUE), VARIANT_TRUE);
}

// All four events carry the same URL, so only the object argument can tell top from frame. The
// order of the lines must follow the order of the events.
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

// The status codes the control reports: navigations cancelled or replaced are no failure;
// transfers that failed and HTTP errors the control would put its own page over are.
TEST_F(EventSinkTest, OnlyATopLevelPageThatCouldNotBeHadIsAnError) {
  // The sign of the code does not decide: 404 is positive yet an error, while E_ABORT is a failing
  // HRESULT yet none.
  const struct {
    HRESULT status;
    bool failed;
  } cases[] = {
      {INET_E_CANNOT_CONNECT, true},
      {INET_E_RESOURCE_NOT_FOUND, true},
      {INET_E_DOWNLOAD_FAILURE, true},
      {INET_E_CONNECTION_TIMEOUT, true},
      {404, true},
      {500, true},
      {503, true},
      {E_ABORT, false},
      {INET_E_TERMINATED_BIND, false},
      {HRESULT_FROM_WIN32(ERROR_CANCELLED), false},
      {INET_E_RESULT_DISPATCHED, false},
      {302, false},
  };
  // The recorder now asks to cancel each error it is told of, so a true flag shows that the error
  // was both reported and its answer copied back.
  events.cancelErrors = true;
  for (const auto& c : cases) {
    events.lines.clear();
    EXPECT_EQ(RaiseNavigateError(control.Get(), c.status), c.failed ? VARIANT_TRUE : VARIANT_FALSE)
        << std::hex << c.status;
    // The same status from a frame must leave no trace: the flag stays false, and the comparison
    // below allows at most the one line from the control's event.
    EXPECT_EQ(RaiseNavigateError(frame.Get(), c.status), VARIANT_FALSE) << std::hex << c.status;
    EXPECT_EQ(events.lines, c.failed
                                ? std::vector<std::string>{"error http://s12.游戏.test/?client=pc"}
                                : std::vector<std::string>{})
        << std::hex << c.status;
  }
}

TEST_F(EventSinkTest, OtherEventsAndEventsAfterDetachReachNobody) {
  Raise(DISPID_TITLECHANGE, {UrlReference()});
  Raise(DISPID_DOWNLOADBEGIN, {});
  // The sink object lives on after Detach and can still be invoked; it must then leave both the
  // recorder and the Cancel flag alone.
  sink->Detach();
  Raise(DISPID_DOWNLOADCOMPLETE, {});
  EXPECT_EQ(RaiseBeforeNavigate(VARIANT_FALSE), VARIANT_FALSE);
  EXPECT_TRUE(events.lines.empty());
}

}  // namespace
