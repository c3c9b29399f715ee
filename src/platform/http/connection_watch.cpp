/*
 * Watches connections through libcurl's open-socket and close-socket callbacks. Open creates each
 * socket and records it in open_. Sending ties the connection at a given local port to a transfer,
 * together with the kernel's count of data segments at that moment. Close compares the count again
 * and reports to that transfer before closing. Forget clears the tie, and each connection's local
 * port is looked up on the first Sending after it opens.
 */
#include "platform/http/connection_watch.h"

#include <linux/tcp.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <new>
#include <optional>

#include "platform/http/transfer.h"

namespace platform::http {
namespace {

// The segments with data `socket` has received; none when the kernel does not say.
std::optional<std::uint32_t> SegmentsWithData(curl_socket_t socket) {
  tcp_info info{};
  socklen_t length = sizeof info;
  // The length check passes over a tcp_info returned too short to hold tcpi_data_segs_in.
  if (getsockopt(socket, IPPROTO_TCP, TCP_INFO, &info, &length) != 0 ||
      length < offsetof(tcp_info, tcpi_data_segs_in) + sizeof info.tcpi_data_segs_in) {
    return std::nullopt;
  }
  return info.tcpi_data_segs_in;
}

int LocalPort(curl_socket_t socket) {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  // 0 also means "not yet asked", so a socket whose address cannot be read is asked again at the
  // next Sending.
  if (getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) return 0;
  switch (address.ss_family) {
    case AF_INET: return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
    case AF_INET6: return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    default: return 0;
  }
}

}  // namespace

void ConnectionWatch::Watch(CURL* easy) {
  curl_easy_setopt(easy, CURLOPT_OPENSOCKETFUNCTION, &ConnectionWatch::Open);
  curl_easy_setopt(easy, CURLOPT_OPENSOCKETDATA, this);
  curl_easy_setopt(easy, CURLOPT_CLOSESOCKETFUNCTION, &ConnectionWatch::Close);
  curl_easy_setopt(easy, CURLOPT_CLOSESOCKETDATA, this);
}

void ConnectionWatch::Sending(int local_port, Transfer& transfer) {
  for (Connection& connection : open_) {
    if (connection.local_port == 0) connection.local_port = LocalPort(connection.socket);
    if (connection.local_port != local_port) continue;
    const std::optional<std::uint32_t> segments = SegmentsWithData(connection.socket);
    if (!segments) return;  // unknown: the transfer hears nothing, as if an answer had begun
    connection.sender = &transfer;
    connection.segments_at_sending = *segments;
    // Only the first connection with a matching port is tied.
    return;
  }
}

void ConnectionWatch::Forget(const Transfer& transfer) {
  for (Connection& connection : open_) {
    if (connection.sender == &transfer) connection.sender = nullptr;
  }
}

curl_socket_t ConnectionWatch::Open(void* self, curlsocktype, curl_sockaddr* address) {
  const curl_socket_t socket =
      ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
  if (socket == CURL_SOCKET_BAD) return socket;
  try {
    // self is the watch that Watch passed as the open and close data.
    static_cast<ConnectionWatch*>(self)->open_.push_back({.socket = socket});
  } catch (const std::bad_alloc&) {
    ::close(socket);
    return CURL_SOCKET_BAD;
  }
  return socket;
}

int ConnectionWatch::Close(void* self, curl_socket_t socket) {
  auto& open = static_cast<ConnectionWatch*>(self)->open_;
  const auto found = std::ranges::find(open, socket, &Connection::socket);
  if (found != open.end()) {
    if (found->sender != nullptr) {
      const std::optional<std::uint32_t> segments = SegmentsWithData(socket);
      // The report is true when the count has changed or cannot be read now; for example, 5 at
      // sending and 6 at closing means data had arrived since.
      found->sender->ConnectionClosed(!segments || *segments != found->segments_at_sending);
    }
    open.erase(found);
  }
  // A socket missing from open_ is still closed.
  return ::close(socket);
}

}  // namespace platform::http
