#include "verification-server/http_server.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "verification-server/loopback_client.h"

namespace verification_server {
namespace {

using namespace std::chrono_literals;
using test_support::BodyOf;
using test_support::LoopbackClient;
using test_support::PostRequest;
using test_support::StatusOf;

// Safety bound of every wait; never reached when the code works.
constexpr auto kBound = 30s;

// Answers every request with its own body.
HttpAnswer Echo(const HttpRequest& request) {
  return {.content_type = "text/plain", .body = request.body};
}

// Sends `request` on a new connection and answers everything the server sent back.
std::string RoundTrip(const HttpServer& server, const std::string& request) {
  LoopbackClient client(server.port(), kBound);
  EXPECT_TRUE(client.Send(request));
  return client.ReceiveAll().value_or("<no answer>");
}

TEST(HttpServer, RefusesMalformedAndOversizedRequestsAsHttpSays) {
  HttpServer server(Echo, kBound, {.head_bytes = 1024, .body_bytes = 1000});
  server.Start();
  const struct {
    const char* what;
    std::string request;
    int status;
  } cases[] = {
      {"no request line", "GARBAGE\r\n\r\n", 400},
      {"no version", "POST /\r\n\r\n", 400},
      {"header without colon", "POST / HTTP/1.1\r\nno colon here\r\n\r\n", 400},
      {"folded header", "POST / HTTP/1.1\r\nA: 1\r\n  continued\r\n\r\n", 400},
      {"length not a number", "POST / HTTP/1.1\r\nContent-Length: 12x\r\n\r\n", 400},
      {"negative length", "POST / HTTP/1.1\r\nContent-Length: -1\r\n\r\n", 400},
      {"head too large", "POST / HTTP/1.1\r\nX-Pad: " + std::string(2000, 'a') + "\r\n\r\n", 431},
      {"body too large", PostRequest(std::string(1001, 'b')), 413},
      {"length beyond any number",
       "POST / HTTP/1.1\r\nContent-Length: 99999999999999999999999\r\n\r\n", 413},
      {"chunked body", "POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n", 501},
      // Framing two readers could take two ways: the way a request is smuggled past one.
      {"two lengths", "POST / HTTP/1.1\r\nContent-Length: 3\r\nContent-Length: 5\r\n\r\nhello",
       400},
      {"two lengths in one list", "POST / HTTP/1.1\r\nContent-Length: 5, 3\r\n\r\nhello", 400},
      {"length and chunked",
       "POST / HTTP/1.1\r\nContent-Length: 5\r\nTransfer-Encoding: chunked\r\n\r\nhello", 400},
      {"blank before the colon", "POST / HTTP/1.1\r\nContent-Length : 5\r\n\r\nhello", 400},
      {"empty length", "POST / HTTP/1.1\r\nContent-Length:\r\n\r\n", 400},
      {"one length twice",
       "POST / HTTP/1.1\r\nContent-Length: 5\r\ncontent-length: 5, 5\r\n\r\nhello", 200},
      {"largest body", PostRequest(std::string(1000, 'c')), 200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string answer = RoundTrip(server, c.request);
    EXPECT_EQ(StatusOf(answer), c.status) << answer.substr(0, 100);
    EXPECT_NE(answer.find("\r\nConnection: close\r\n"), std::string::npos);
  }
  EXPECT_EQ(BodyOf(RoundTrip(server, PostRequest("hello"))), "hello");
  EXPECT_EQ(BodyOf(RoundTrip(server,
                             "POST / HTTP/1.1\r\nContent-Length: 5\r\n"
                             "Content-Length: 5\r\n\r\nhello")),
            "hello");
}

TEST(HttpServer, IdleAndSlowClientsAreAnswered408WhileOthersAreServed) {
  HttpServer server(Echo, kBound, {.connections = 4, .request_time = 300ms});
  server.Start();
  LoopbackClient idle(server.port(), kBound);
  LoopbackClient slow(server.port(), kBound);
  ASSERT_TRUE(slow.Send("POST / HTTP/1.1\r\nX-Slow: "));

  // Served meanwhile.
  EXPECT_EQ(BodyOf(RoundTrip(server, PostRequest("served"))), "served");

  // The slow client goes on sending a byte at a time, which does not earn it more time.
  while (!slow.Readable(10ms)) {
    if (!slow.Send("a")) break;
  }
  for (LoopbackClient* client : {&idle, &slow}) {
    const std::string answer = client->ReceiveAll().value_or("<no answer>");
    EXPECT_EQ(StatusOf(answer), 408) << answer;
  }
}

TEST(HttpServer, KeepsTheLastExchangesWithTheirBodiesCut) {
  HttpServer server([](const HttpRequest&) { return HttpAnswer{}; }, kBound);
  server.Start();
  constexpr std::size_t kSent = kKeptExchanges + 3;
  // Request i's body: i, then more than the bytes kept.
  for (std::size_t i = 0; i < kSent; ++i) {
    const std::string body = std::to_string(i) + std::string(kKeptBodyBytes, 'b');
    ASSERT_EQ(StatusOf(RoundTrip(server, PostRequest(body))), 200) << i;
  }
  ASSERT_TRUE(server.WaitForExchanges(kSent, kBound));
  EXPECT_EQ(server.ExchangeCount(), kSent);
  std::set<std::size_t> kept;
  for (const Exchange& exchange : server.Exchanges()) {
    const std::string& body = exchange.request.body;
    EXPECT_EQ(body.size(), kKeptBodyBytes);
    kept.insert(std::stoul(body));
  }
  std::set<std::size_t> last;
  for (std::size_t i = kSent - kKeptExchanges; i < kSent; ++i) last.insert(i);
  EXPECT_EQ(kept, last);
}

}  // namespace
}  // namespace verification_server
