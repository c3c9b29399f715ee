#pragma once
// The sockets of the connections libcurl opens and closes for a transfer thread's exchanges,
// watched so that an exchange whose request went out on a kept connection learns, when that
// connection closes, whether any byte of an answer had come on it since. libcurl cannot tell:
// it sees a connection closed in the middle of an answer's first line as one closed before the
// answer. The watch reads the kernel's count of the segments with data the connection received.
// Used by the transfer thread alone.

#include <curl/curl.h>

#include <cstdint>
#include <vector>

namespace platform::http {

class Transfer;

class ConnectionWatch {
 public:
  ConnectionWatch() = default;
  ConnectionWatch(const ConnectionWatch&) = delete;
  ConnectionWatch& operator=(const ConnectionWatch&) = delete;

  // Has libcurl open and close the sockets of `easy`'s connections through the watch; a
  // connection calls back the watch of the exchange that opened it, so the watch outlives every
  // multi handle its exchanges ran in.
  void Watch(CURL* easy);

  // `transfer`'s request goes out on the open connection from `local_port`: when that connection
  // closes before `transfer` is forgotten, it hears whether an answer had begun to arrive.
  void Sending(int local_port, Transfer& transfer);

  // `transfer` has ended or left the multi handle: nothing is told to it any more.
  void Forget(const Transfer& transfer);

 private:
  struct Connection {
    curl_socket_t socket;
    int local_port = 0;  // 0 until first asked
    Transfer* sender = nullptr;
    std::uint32_t segments_at_sending = 0;  // segments with data received before the sending
  };

  static curl_socket_t Open(void* self, curlsocktype purpose, curl_sockaddr* address);
  static int Close(void* self, curl_socket_t socket);

  std::vector<Connection> open_;  // a handful: the kept ones and those in use
};

}  // namespace platform::http
