/*
 * Serves HTTP on the caller's own thread, without a worker. The constructor opens a non-blocking
 * listener, Poll accepts until no connection is waiting, and ServeOne reads a request head, sends
 * the fixed page and hands back the target to be recorded. A slow client holds Poll up only for
 * the limited time ReadHead waits.
 */
#include <winsock2.h>

#include "support/loopback_server.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace win32_test {

namespace {

// Content-Length must match the body: 42 characters of markup and the final CR LF make 44.
constexpr const char* kPage =
    "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: 44\r\nConnection: close\r\n\r\n"
    "<html><head><title>t</title></head></html>\r\n";

// Reads up to the end of the request head, for at most about a second.
std::string ReadHead(SOCKET client) {
  std::string head;
  char buffer[1024];
  // Only reads that find nothing count as waits: 50 of them at 20 ms make the second, and arriving
  // data uses none of it.
  for (int waits = 0; head.find("\r\n\r\n") == std::string::npos && waits < 50;) {
    const int got = recv(client, buffer, sizeof buffer, 0);
    if (got > 0) {
      head.append(buffer, static_cast<std::size_t>(got));
    } else if (got == 0 || WSAGetLastError() != WSAEWOULDBLOCK) {
      // The client closed or the read failed; what came so far is still returned for ServeOne to
      // judge.
      break;
    } else {
      ++waits;
      Sleep(20);
    }
  }
  return head;
}

// Answers one request; returns its target.
std::optional<std::string> ServeOne(SOCKET client) {
  u_long nonBlocking = 1;
  ioctlsocket(client, FIONBIO, &nonBlocking);
  const std::string head = ReadHead(client);
  // In "GET /path HTTP/1.1" the spaces are at 3 and 9, so the target is the 5 characters from 4,
  // "/path". With no space at all, start + 1 wraps to 0 and the second search fails too.
  const std::size_t start = head.find(' ');
  const std::size_t end = head.find(' ', start + 1);
  if (start == std::string::npos || end == std::string::npos) return std::nullopt;
  send(client, kPage, static_cast<int>(std::char_traits<char>::length(kPage)), 0);
  return head.substr(start + 1, end - start - 1);
}

}  // namespace

LoopbackServer::LoopbackServer() {
  WSADATA data;
  if (WSAStartup(MAKEWORD(2, 2), &data) != 0) throw std::runtime_error("no sockets");
  const SOCKET listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  listener_ = listener;
  // The port stays 0, which lets the system pick a free one; getsockname then writes the chosen
  // port back into address.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  int length = sizeof address;
  u_long nonBlocking = 1;
  if (listener == INVALID_SOCKET ||
      bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(listener, 16) != 0 ||
      getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
      ioctlsocket(listener, FIONBIO, &nonBlocking) != 0) {
    throw std::runtime_error("cannot listen on the loopback interface");
  }
  port_ = ntohs(address.sin_port);
}

LoopbackServer::~LoopbackServer() {
  if (listener_ != INVALID_SOCKET) closesocket(listener_);
  WSACleanup();
}

std::string LoopbackServer::Host() const { return "127.0.0.1:" + std::to_string(port_); }

void LoopbackServer::Poll() {
  for (;;) {
    const SOCKET client = accept(listener_, nullptr, nullptr);
    // The usual end of the loop: a non-blocking accept fails at once when nobody is waiting.
    if (client == INVALID_SOCKET) return;
    if (auto target = ServeOne(client)) requests_.push_back(*target);
    closesocket(client);
  }
}

bool LoopbackServer::Served(const std::string& target) {
  Poll();
  // The whole target must match, query included, and requests from earlier polls count as well.
  return std::find(requests_.begin(), requests_.end(), target) != requests_.end();
}

}  // namespace win32_test
