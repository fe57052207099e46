#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace win32_test {

// A tiny HTTP server on 127.0.0.1 that answers every request with a small page and records what
// was asked for. It serves only while Poll is called, so a test polls it while it pumps
// messages.
class LoopbackServer {
 public:
  LoopbackServer();
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  // "127.0.0.1:<port>", for addresses and host settings.
  std::string Host() const;
  std::string Url(const std::string& path) const { return "http://" + Host() + path; }
  // Serves the requests waiting now.
  void Poll();
  // The request targets ("/path?query") answered so far, in order.
  const std::vector<std::string>& Requests() const { return requests_; }
  // Polls and tells whether target has been asked for.
  bool Served(const std::string& target);

 private:
  // A SOCKET; the header stays free of Winsock, which must come before <windows.h>.
  std::uintptr_t listener_;
  unsigned short port_ = 0;
  std::vector<std::string> requests_;
};

}  // namespace win32_test
