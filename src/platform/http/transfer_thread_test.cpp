#include "platform/http/transfer_thread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/http/published_state.h"
#include "platform/http/transfer.h"
#include "platform/http/xml_http_request.h"
#include "verification-server/http_server.h"

namespace platform::http {
namespace {

using namespace std::chrono_literals;
using verification_server::HttpAnswer;
using verification_server::HttpRequest;
using verification_server::HttpServer;
using verification_server::PausePoint;

// Safety bound of every wait; never reached when the code works.
constexpr auto kBound = 30s;

// A loopback server that keeps its connections for longer than any test runs and holds its
// first `held` answers until the test lets them go on.
std::unique_ptr<HttpServer> StartedServer(std::size_t held = 0) {
  auto server = std::make_unique<HttpServer>(
      [held, received = std::size_t{0}](const HttpRequest&) mutable {
        HttpAnswer answer{.body = "x"};
        if (++received <= held) answer.pauses = {PausePoint::kBeforeStatusLine};
        return answer;
      },
      kBound, verification_server::HttpLimits{.request_time = 1h, .keep_alive = 1h});
  server->Start();
  return server;
}

// Hands a POST to `server` to `thread`.
std::shared_ptr<Transfer> Start(TransferThread& thread, const HttpServer& server) {
  auto transfer = std::make_shared<Transfer>(
      "http://127.0.0.1:" + std::to_string(server.port()) + "/xml.asp", false, "<a/>");
  thread.Start(transfer);
  return transfer;
}

// The status the exchange ended with, once it has.
long StatusAtEnd(Transfer& transfer) {
  transfer.WaitFor(XmlHttpRequest::kDone, std::chrono::steady_clock::now() + kBound);
  PublishedState shown;
  transfer.TakePublished(shown);
  return shown.ready_state == XmlHttpRequest::kDone ? shown.status : -1;
}

// The connection the last request ended came on, once `count` have ended.
std::size_t ConnectionOfRequest(HttpServer& server, std::size_t count) {
  if (!server.WaitForExchanges(count, kBound)) return 0;
  return server.Exchanges().back().request.connection;
}

TEST(KeptConnections, AreClosedOnceNoExchangeHasRunForTheIdleTime) {
  const auto server = StartedServer();
  TransferThread thread(50ms);
  ASSERT_EQ(StatusAtEnd(*Start(thread, *server)), 200);
  ASSERT_EQ(StatusAtEnd(*Start(thread, *server)), 200);
  EXPECT_EQ(ConnectionOfRequest(*server, 2), 1u);  // kept between the two

  EXPECT_TRUE(server->WaitForOpenConnections(0, kBound));
  ASSERT_EQ(StatusAtEnd(*Start(thread, *server)), 200);
  EXPECT_EQ(ConnectionOfRequest(*server, 3), 2u);
}

TEST(KeptConnections, AtMostTheBoundAreKept) {
  // Held at once, the requests take a connection each.
  constexpr std::size_t kHeld = kKeptConnections + 2;
  const auto server = StartedServer(kHeld);
  TransferThread thread;
  std::vector<std::shared_ptr<Transfer>> transfers;
  for (std::size_t i = 0; i < kHeld; ++i) transfers.push_back(Start(thread, *server));
  ASSERT_TRUE(server->WaitUntilPaused(kBound, kHeld));
  server->EndPause();
  for (const auto& transfer : transfers) ASSERT_EQ(StatusAtEnd(*transfer), 200);

  EXPECT_TRUE(server->WaitForOpenConnections(kKeptConnections, kBound));
  // A kept one serves the next request.
  ASSERT_EQ(StatusAtEnd(*Start(thread, *server)), 200);
  ASSERT_TRUE(server->WaitForExchanges(kHeld + 1, kBound));
  EXPECT_TRUE(server->Exchanges().back().request.on_kept_connection);
}

}  // namespace
}  // namespace platform::http
