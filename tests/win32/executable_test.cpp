/*
 * Checks the built client executable that lies beside the tests, from the outside. The resource
 * tests map the file as data and read its version, icon and manifest without running it. The last
 * test starts it as a separate process, finds its windows by process id and class name, closes the
 * login window and waits for the exit. Only then does it look at what the run left behind: the
 * registry value for the document mode and the two shortcuts.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <shlobj.h>

#include "support/beside.h"
#include "support/browser_emulation.h"
#include "support/pump.h"
#include "support/shell_link.h"

namespace {

std::wstring ClientPath() { return win32_test::BesideTests(L"VesharaWEB.exe"); }

// The client's resources, mapped as data.
class ResourceTest : public ::testing::Test {
 protected:
  // Mapping as a data file runs none of the client's code, yet the resource functions accept the
  // handle.
  ResourceTest()
      : module_(LoadLibraryExW(ClientPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE)) {}
  ~ResourceTest() override {
    if (module_ != nullptr) FreeLibrary(module_);
  }
  // The bytes of a resource; empty when it is missing.
  std::string Resource(LPCWSTR name, LPCWSTR type) const {
    HRSRC found = FindResourceW(module_, name, type);
    if (found == nullptr) return {};
    // The locked pointer is valid only while the module stays mapped, so the bytes are copied out.
    const auto* bytes = static_cast<const char*>(LockResource(LoadResource(module_, found)));
    return std::string(bytes, SizeofResource(module_, found));
  }

 private:
  HMODULE module_;
};

TEST_F(ResourceTest, VersionOneZeroZeroEleven) {
  const std::wstring path = ClientPath();
  // The size is 0 when the file has no version resource, which leaves the block empty and stops
  // the test below.
  std::vector<char> block(GetFileVersionInfoSizeW(path.c_str(), nullptr));
  ASSERT_FALSE(block.empty());
  ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, static_cast<DWORD>(block.size()), block.data()));
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT size = 0;
  // The root block is the fixed version record. The pointer leads into block, which must outlive
  // it.
  ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &size));
  // MAKELONG takes the low word first: (0, 1) is 1.0 and (11, 0) below is 0.11, together 1.0.0.11.
  EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(0, 1));
  EXPECT_EQ(fixed->dwFileVersionLS, MAKELONG(11, 0));
  EXPECT_EQ(fixed->dwProductVersionMS, MAKELONG(0, 1));
  EXPECT_EQ(fixed->dwProductVersionLS, MAKELONG(11, 0));
}

#pragma pack(push, 2)
// Layout of one entry as stored in the resource, 14 bytes. With default packing the compiler would
// pad it to 16, and the size check and the copy below would no longer fit the data.
struct IconGroupEntry {
  BYTE width, height, colours, reserved;
  WORD planes, bitsPerPixel;
  DWORD bytes;
  WORD id;
};
#pragma pack(pop)

TEST_F(ResourceTest, OneIconOfFiftyPixelsAtThirtyTwoBitsPerPixel) {
  const std::string group = Resource(L"MAINICON", RT_GROUP_ICON);
  // A header of three WORDs, the last being the image count, and then one entry: 6 + 14 = 20
  // bytes.
  ASSERT_EQ(group.size(), 6 + sizeof(IconGroupEntry));
  EXPECT_EQ(reinterpret_cast<const WORD*>(group.data())[2], 1) << "one image";
  IconGroupEntry entry;
  // Copied rather than cast, because the entry starts at offset 6 and its DWORD need not be
  // aligned there.
  std::copy_n(group.data() + 6, sizeof entry, reinterpret_cast<char*>(&entry));
  EXPECT_EQ(entry.width, 50);
  EXPECT_EQ(entry.height, 50);
  EXPECT_EQ(entry.bitsPerPixel, 32);

  // The group only describes the image; its id names the RT_ICON resource that holds the pixels.
  const std::string image = Resource(MAKEINTRESOURCEW(entry.id), RT_ICON);
  ASSERT_GE(image.size(), sizeof(BITMAPINFOHEADER));
  BITMAPINFOHEADER header;
  std::copy_n(image.data(), sizeof header, reinterpret_cast<char*>(&header));
  EXPECT_EQ(header.biWidth, 50);
  // An icon's header counts the colour rows and the mask rows together, 2 x 50.
  EXPECT_EQ(header.biHeight, 100) << "colour and mask";
  EXPECT_EQ(header.biBitCount, 32);
}

TEST_F(ResourceTest, AManifestForCommonControlsSixRunningAsInvoker) {
  // Windows reads an executable's manifest under this id when it creates the process.
  const std::string manifest = Resource(CREATEPROCESS_MANIFEST_RESOURCE_ID, RT_MANIFEST);
  EXPECT_NE(manifest.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""),
            std::string::npos);
  EXPECT_NE(manifest.find("level=\"asInvoker\""), std::string::npos);
}

// Carries the wanted process id into the EnumWindows callback and the windows found back out.
struct FormSearch {
  DWORD process;
  std::vector<HWND> forms;
};

BOOL CALLBACK CollectForm(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<FormSearch*>(data);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  // The class alone would also match another running copy of the client, and the process alone its
  // windows of other classes.
  if (owner == search->process && std::wstring(name) == L"VesharaWEB.Form") {
    search->forms.push_back(window);
  }
  // TRUE keeps the enumeration going, so that hidden forms further down are collected too.
  return TRUE;
}

// The client's top-level windows of our form class, visible or not.
std::vector<HWND> FormsOf(DWORD process) {
  FormSearch search{process, {}};
  EnumWindows(CollectForm, reinterpret_cast<LPARAM>(&search));
  return search.forms;
}

std::wstring FolderPath(int id) {
  // Zeroed, so a failed lookup gives an empty path.
  wchar_t path[MAX_PATH] = {};
  SHGetFolderPathW(nullptr, id, nullptr, SHGFP_TYPE_CURRENT, path);
  return path;
}

bool SamePath(const std::wstring& a, const std::wstring& b) {
  return CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_EQUAL;
}

// What the client was built to ask of its browser controls: none, or a document mode.
std::optional<DWORD> BuiltBrowserEmulation() {
  const std::string mode = CLIENT_BROWSER_EMULATION;
  // An empty setting means that no mode is asked for; a setting of 11001 would give the number
  // 11001.
  if (mode.empty()) return std::nullopt;
  return static_cast<DWORD>(std::stoul(mode));
}

// The player starts the client and closes the login window.
TEST(ExecutableTest, StartsWithTheLoginWindowAndEndsWithZeroWhenItCloses) {
  const std::wstring path = ClientPath();
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  ASSERT_TRUE(CreateProcessW(path.c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                             &startup, &process));
  std::vector<HWND> forms;
  HWND login = nullptr;
  const bool shown = win32_test::PumpUntil(
      [&] {
        forms = FormsOf(process.dwProcessId);
        const auto found = std::find_if(forms.begin(), forms.end(), IsWindowVisible);
        // Set anew on each poll, so a handle from an earlier pass is not kept.
        login = found != forms.end() ? *found : nullptr;
        // Waits for all three forms, so the close is not sent while start-up is still creating
        // windows.
        return forms.size() == 3 && login != nullptr;
      },
      30000);
  // Stays at this value when the windows never came or the client did not exit in time, and the
  // process is then terminated below.
  DWORD exitCode = STILL_ACTIVE;
  if (shown) {
    wchar_t caption[64] = {};
    GetWindowTextW(login, caption, 64);
    EXPECT_STREQ(caption, L"VesharaWEB");
    PostMessageW(login, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process.hProcess, 30000) == WAIT_OBJECT_0) {
      GetExitCodeProcess(process.hProcess, &exitCode);
    }
  }
  if (exitCode == STILL_ACTIVE) TerminateProcess(process.hProcess, 1);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  // Asserted only after the process has ended and its handles are closed, because a failing ASSERT
  // returns at once and would leave the client running.
  ASSERT_TRUE(shown) << "no login window and two hidden ones within 30 s";
  EXPECT_EQ(exitCode, 0U);
  // It asked its browser controls for the document mode it was built with, under its own name.
  EXPECT_EQ(win32_test::BrowserEmulationFor(L"VesharaWEB.exe"), BuiltBrowserEmulation());

  // Start-up must have left a shortcut on the desktop and in the Programs menu, both leading to
  // this executable.
  for (const int folder : {CSIDL_DESKTOPDIRECTORY, CSIDL_PROGRAMS}) {
    const auto link =
        win32_test::ReadShellLink(FolderPath(folder) + L"\\【VesharaWEB】极速登录器.lnk");
    EXPECT_TRUE(SamePath(link.target, path)) << "link in folder " << folder;
  }
}

}  // namespace
