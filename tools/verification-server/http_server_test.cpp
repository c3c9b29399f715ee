/*
 * Exercises the server end to end over real loopback sockets. The tests cover refusals and their
 * statuses, request timeouts, eviction of the longest-waiting connection at the cap and when
 * descriptors run out, a new connection waiting while the only one is paused, the kept exchange
 * history, connection numbering and keep-alive. Each test starts its own server on a port the
 * system chooses. kBound caps every client wait, so a failure shows up as a failed expectation
 * rather than a hang.
 */
#include "verification-server/http_server.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "verification-server/loopback_client.h"

namespace verification_server {
namespace {

using namespace std::chrono_literals;
using test_support::BodyOf;
using test_support::HeaderOf;
using test_support::LoopbackClient;
using test_support::PostRequest;
using test_support::StatusOf;

// Safety bound of every wait; never reached when the code works.
constexpr auto kBound = 30s;

// Answers every request with its own body.
HttpAnswer Echo(const HttpRequest& request) {
  // The status stays at its default of 200, so the echoed body is the only thing that varies.
  return {.content_type = "text/plain", .body = request.body};
}

// Sends `request` on a new connection and answers everything the server sent back.
std::string RoundTrip(const HttpServer& server, const std::string& request) {
  LoopbackClient client(server.port(), kBound);
  EXPECT_TRUE(client.Send(request));
  // A failed receive yields a text with no status line, which fails the status expectation.
  return client.ReceiveAll().value_or("<no answer>");
}

TEST(HttpServer, RefusesMalformedAndOversizedRequestsAsHttpSays) {
  // Small limits keep the oversized cases short: a 1024-byte head and a 1000-byte body.
  HttpServer server(Echo, kBound, {.head_bytes = 1024, .body_bytes = 1000});
  server.Start();
  // Each case gets a fresh connection, because a refusal closes it.
  const struct {
    const char* what;
    std::string request;
    int status;
  } cases[] = {
      {"no request line", "GARBAGE\r\n\r\n", 400},
      {"no version", "POST /\r\n\r\n", 400},
      {"word after the version", "POST /xml.asp HTTP/1.1 extra\r\n\r\n", 400},
      {"blank after the version", "POST / HTTP/1.1 \r\n\r\n", 400},
      {"two-digit minor version", "POST / HTTP/1.10\r\n\r\n", 400},
      {"letter for the minor version", "POST / HTTP/1.x\r\n\r\n", 400},
      {"control character after the version", "POST / HTTP/1.1\x01\r\n\r\n", 400},
      {"NUL after the version", std::string("POST / HTTP/1.1") + '\0' + "\r\n\r\n", 400},
      {"HTTP/1.0", "POST / HTTP/1.0\r\n\r\n", 200},
      {"header without colon", "POST / HTTP/1.1\r\nno colon here\r\n\r\n", 400},
      {"lines ending in LF alone", "POST / HTTP/1.1\nContent-Length: 0\n\n", 400},
      {"lines ending in CR alone", "POST / HTTP/1.1\rContent-Length: 0\r\r", 400},
      {"a header ending in LF alone", "POST / HTTP/1.1\r\nA: 1\nB: 2\r\n\r\n", 400},
      {"a header ending in CR alone", "POST / HTTP/1.1\r\nA: 1\rB: 2\r\n\r\n", 400},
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
    // Every answer here closes, whether it is a refusal or not, because keep_alive defaults to
    // zero.
    EXPECT_NE(answer.find("\r\nConnection: close\r\n"), std::string::npos);
  }
  // After all the refusals, well-formed requests are still echoed, including one whose length is
  // given twice with the same value.
  EXPECT_EQ(BodyOf(RoundTrip(server, PostRequest("hello"))), "hello");
  EXPECT_EQ(BodyOf(RoundTrip(server,
                             "POST / HTTP/1.1\r\nContent-Length: 5\r\n"
                             "Content-Length: 5\r\n\r\nhello")),
            "hello");
}

TEST(HttpServer, IdleAndSlowClientsAreAnswered408WhileOthersAreServed) {
  HttpServer server(Echo, kBound, {.connections = 4, .request_time = 300ms});
  server.Start();
  // Connects and never sends anything.
  LoopbackClient idle(server.port(), kBound);
  LoopbackClient slow(server.port(), kBound);
  // Leaves the header line unfinished.
  ASSERT_TRUE(slow.Send("POST / HTTP/1.1\r\nX-Slow: "));

  // Served meanwhile.
  EXPECT_EQ(BodyOf(RoundTrip(server, PostRequest("served"))), "served");

  // The slow client goes on sending a byte at a time, which does not earn it more time.
  while (!slow.Readable(10ms)) {
    // Keeps sending a byte every 10 ms until the 408 arrives; a failed send means the server has
    // closed the connection, which also ends the loop.
    if (!slow.Send("a")) break;
  }
  for (LoopbackClient* client : {&idle, &slow}) {
    const std::string answer = client->ReceiveAll().value_or("<no answer>");
    // Both clients get 408 about 300 ms after connecting, despite the trickle of bytes.
    EXPECT_EQ(StatusOf(answer), 408) << answer;
  }
}

// Connections, each sent `request` (nothing when empty) and left open, in the order made.
std::vector<std::unique_ptr<LoopbackClient>> Connect(const HttpServer& server, int count,
                                                     const std::string& request = {}) {
  std::vector<std::unique_ptr<LoopbackClient>> clients;
  for (int i = 0; i < count; ++i) {
    // The clients are made in turn, so the server sees them in the order of the vector.
    clients.push_back(std::make_unique<LoopbackClient>(server.port(), kBound));
    if (!request.empty()) {
      EXPECT_TRUE(clients.back()->Send(request));
    }
  }
  return clients;
}

// Whether the server has closed the connection without writing anything on it.
bool ClosedWithoutAnswer(LoopbackClient& client) {
  // A failed receive gives "<failed>", which is not empty, so only a clean close with no bytes
  // counts.
  return client.ReceiveAll().value_or("<failed>").empty();
}

TEST(HttpServer, AtTheCapANewConnectionTakesThePlaceOfTheLongestWaiting) {
  HttpServer server(Echo, kBound, {.connections = 4});
  server.Start();
  // Together with half_sent (3 of its 10 body bytes) and the two later clients, this fills the cap
  // of 4.
  auto idle = Connect(server, 1);
  auto half_sent = Connect(server, 1, "POST / HTTP/1.1\r\nContent-Length: 10\r\n\r\nabc");
  auto later = Connect(server, 2);
  // Each answer below comes after the server took the connection it answers, in its place.
  EXPECT_EQ(BodyOf(RoundTrip(server, PostRequest("one"))), "one");
  EXPECT_TRUE(ClosedWithoutAnswer(*idle[0]));
  // RoundTrip's connection closed after its answer, leaving 3 open, so this new client brings the
  // count back to 4.
  later.push_back(std::make_unique<LoopbackClient>(server.port(), kBound));  // the cap again
  EXPECT_EQ(BodyOf(RoundTrip(server, PostRequest("two"))), "two");
  // half_sent is evicted next, because sending part of its body earned it no place ahead of the
  // others.
  EXPECT_TRUE(ClosedWithoutAnswer(*half_sent[0]));
  // The three later clients are still open, with nothing written to them.
  for (auto& client : later) EXPECT_FALSE(client->Readable(std::chrono::milliseconds(0)));
}

TEST(HttpServer, WhileEveryConnectionIsAnsweredANewOneWaitsItsTurn) {
  HttpServer server(
      [](const HttpRequest& request) {
        HttpAnswer answer = Echo(request);
        // Only the request whose body is "held" pauses before its status line.
        if (request.body == "held") answer.pauses = {PausePoint::kBeforeStatusLine};
        return answer;
      },
      kBound, {.connections = 1});
  server.Start();
  LoopbackClient held(server.port(), kBound);
  ASSERT_TRUE(held.Send(PostRequest("held")));
  ASSERT_TRUE(server.WaitUntilPaused(kBound));
  LoopbackClient next(server.port(), kBound);
  ASSERT_TRUE(next.Send(PostRequest("next")));
  // The single place is taken by the paused answer, so next is not accepted and gets nothing
  // within 200 ms.
  EXPECT_FALSE(next.Readable(std::chrono::milliseconds(200)));
  // Releasing the pause lets held finish and close, which frees the place for next.
  server.EndPause();
  EXPECT_EQ(BodyOf(held.ReceiveAll().value_or("<no answer>")), "held");
  EXPECT_EQ(BodyOf(next.ReceiveAll().value_or("<no answer>")), "next");
}

// Leaves the process no descriptor but `spare` free; gives them back at destruction.
class ScarceDescriptors {
 public:
  explicit ScarceDescriptors(int spare) {
    getrlimit(RLIMIT_NOFILE, &saved_);
    int highest = 0;
    // Finds the highest open descriptor number from /proc/self/fd.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
      highest = std::max(highest, std::stoi(entry.path().filename().string()));
    }
    rlimit lowered = saved_;
    // A soft limit 16 above that number keeps the loop of opens short.
    lowered.rlim_cur = static_cast<rlim_t>(highest) + 16;
    setrlimit(RLIMIT_NOFILE, &lowered);
    // Opens /dev/null until open fails, which takes every free descriptor.
    for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) taken_.push_back(fd);
    for (int i = 0; i < spare && !taken_.empty(); ++i) {
      ::close(taken_.back());
      taken_.pop_back();
    }
  }
  ~ScarceDescriptors() {
    for (const int fd : taken_) ::close(fd);
    setrlimit(RLIMIT_NOFILE, &saved_);
  }
  ScarceDescriptors(const ScarceDescriptors&) = delete;
  ScarceDescriptors& operator=(const ScarceDescriptors&) = delete;

 private:
  rlimit saved_{};
  std::vector<int> taken_;
};

TEST(HttpServer, OutOfDescriptorsANewConnectionTakesThePlaceOfTheLongestWaiting) {
  // With keep_alive at kBound, the first connection stays open and waiting after its answer.
  HttpServer server(Echo, kBound, {.keep_alive = kBound});
  server.Start();
  // Answered once, so the server holds it, waiting for its next request.
  LoopbackClient kept(server.port(), kBound);
  ASSERT_TRUE(kept.Send(PostRequest("kept")));
  ASSERT_EQ(BodyOf(kept.ReceiveAnswer().value_or("<no answer>")), "kept");

  // The single spare descriptor goes to the client's socket, so the server's accept fails for lack
  // of one, drops kept and tries again.
  const ScarceDescriptors scarce(1);  // the client's socket: none is left for the server's end
  EXPECT_EQ(BodyOf(RoundTrip(server,
                             "POST / HTTP/1.1\r\nConnection: close\r\n"
                             "Content-Length: 3\r\n\r\nnew")),
            "new");
  // Nothing more was written on kept after its first answer before the server closed it.
  EXPECT_TRUE(ClosedWithoutAnswer(kept));
}

TEST(HttpServer, KeepsTheLastExchangesWithTheirBodiesCut) {
  HttpServer server([](const HttpRequest&) { return HttpAnswer{}; }, kBound);
  server.Start();
  constexpr std::size_t kSent = kKeptExchanges + 3;
  // Request i's body: i, then more than the bytes kept.
  for (std::size_t i = 0; i < kSent; ++i) {
    // For example, i = 5 gives "5" followed by 65536 'b's, which is cut to kKeptBodyBytes; stoul
    // reads only the leading digits.
    const std::string body = std::to_string(i) + std::string(kKeptBodyBytes, 'b');
    ASSERT_EQ(StatusOf(RoundTrip(server, PostRequest(body))), 200) << i;
  }
  // Exchanges are recorded on the server's thread, so the test waits until all of them are.
  ASSERT_TRUE(server.WaitForExchanges(kSent, kBound));
  EXPECT_EQ(server.ExchangeCount(), kSent);
  std::set<std::size_t> kept;
  for (const Exchange& exchange : server.Exchanges()) {
    const std::string& body = exchange.request.body;
    EXPECT_EQ(body.size(), kKeptBodyBytes);
    kept.insert(std::stoul(body));
  }
  std::set<std::size_t> last;
  // With 67 requests sent, only numbers 3 through 66 remain.
  for (std::size_t i = kSent - kKeptExchanges; i < kSent; ++i) last.insert(i);
  EXPECT_EQ(kept, last);
}

TEST(HttpServer, TellsEachRequestsConnectionAndCountsTheOpenOnes) {
  // With request_time at kBound, neither kept connection times out during the test.
  HttpServer server(Echo, kBound, {.request_time = kBound, .keep_alive = kBound});
  server.Start();
  auto first = std::make_unique<LoopbackClient>(server.port(), kBound);
  LoopbackClient second(server.port(), kBound);
  // Both requests go in one send, so "two" is read on a connection that is already kept.
  ASSERT_TRUE(first->Send(PostRequest("one") + PostRequest("two")));
  ASSERT_TRUE(second.Send(PostRequest("three")));
  // first appears twice, once for each of its two answers.
  for (LoopbackClient* client : {first.get(), first.get(), &second}) {
    ASSERT_TRUE(client->ReceiveAnswer());
  }
  EXPECT_TRUE(server.WaitForOpenConnections(2, kBound));
  // Closing first leaves only second open.
  first.reset();
  EXPECT_TRUE(server.WaitForOpenConnections(1, kBound));

  ASSERT_TRUE(server.WaitForExchanges(3, kBound));
  using Seen = std::map<std::string, std::pair<std::size_t, bool>>;  // body: connection, kept
  Seen seen;
  for (const Exchange& exchange : server.Exchanges()) {
    seen[exchange.request.body] = {exchange.request.connection,
                                   exchange.request.on_kept_connection};
  }
  // Connections are numbered from 1 in the order they are accepted; only the second request on
  // connection 1 is on a kept connection.
  EXPECT_EQ(seen, (Seen{{"one", {1, false}}, {"two", {1, true}}, {"three", {2, false}}}));
}

TEST(HttpServer, AKeptConnectionServesRequestsInTurnUntilEitherSideClosesIt) {
  HttpServer server(Echo, kBound, {.request_time = kBound, .keep_alive = 300ms});
  server.Start();
  // The "Close" option is matched without regard to case, even after another option in the same
  // list.
  const std::string close_request =
      "POST / HTTP/1.1\r\nConnection: keep-alive, Close\r\nContent-Length: 5\r\n\r\nthree";
  const struct {
    const char* what;
    std::string requests;  // sent at once
    std::vector<std::string> bodies;
    std::vector<bool> closes;  // whether each answer says "Connection: close"
  } cases[] = {
      {"in turn until the client closes",
       PostRequest("one") + PostRequest("two") + close_request,
       {"one", "two", "three"},
       {false, false, true}},
      {"until the client stays idle",
       PostRequest("one") + PostRequest("two"),
       {"one", "two"},
       {false, false}},
      {"until a refusal",
       PostRequest("one") + "GARBAGE\r\n\r\n" + PostRequest("lost"),
       {"one", "Bad Request"},
       {false, true}},
      {"never for HTTP/1.0", "POST / HTTP/1.0\r\nContent-Length: 3\r\n\r\none", {"one"}, {true}},
  };
  // In the refusal case, the request sent after the garbage is never answered.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LoopbackClient client(server.port(), kBound);
    ASSERT_TRUE(client.Send(c.requests));
    for (std::size_t i = 0; i < c.bodies.size(); ++i) {
      const std::string answer = client.ReceiveAnswer().value_or("<no answer>");
      EXPECT_EQ(BodyOf(answer), c.bodies[i]) << answer;
      EXPECT_EQ(HeaderOf(answer, "Connection") == "close", c.closes[i]) << answer;
    }
    // After the listed answers, the server closes with nothing more written: on the client's
    // close, after 300 ms of idling, after a refusal, or for HTTP/1.0.
    EXPECT_TRUE(ClosedWithoutAnswer(client));
  }
}

}  // namespace
}  // namespace verification_server
