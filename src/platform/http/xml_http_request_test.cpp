/*
 * Drives XmlHttpRequest against loopback servers that answer, pause, cut off or refuse connections
 * as each test sets, and checks what the object shows at each ready state. The fixture owns one
 * keep-alive server, and each test swaps its answer function under a mutex. Tests about connection
 * reuse start their own server through StartedServer, so that request and connection numbers begin
 * at 1. HostileServer sends raw byte streams for the size limit. Every wait is bounded by kBound,
 * and the server's recorded exchanges show what went over the wire: method, headers, body,
 * connection and outcome.
 */
#include "platform/http/xml_http_request.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/text/ansi.h"
#include "platform/text/runtime_error.h"
#include "support/hostile_server.h"
#include "support/memory_use.h"
#include "support/temp_dir.h"
#include "verification-server/http_server.h"

namespace platform::http {
namespace {

using namespace std::chrono_literals;
using verification_server::HttpAnswer;
using verification_server::HttpLimits;
using verification_server::HttpRequest;
using verification_server::HttpServer;
using verification_server::Outcome;
using verification_server::PausePoint;
using Request = XmlHttpRequest;

// Safety bound of every wait; never reached when the code works.
constexpr auto kBound = 30s;

std::string UrlOf(const HttpServer& server, const std::string& path = "/xml.asp") {
  // The URL names the server's own port on loopback; without a path it points at "/xml.asp".
  return "http://127.0.0.1:" + std::to_string(server.port()) + path;
}

// A server of its own, keeping its connections, that answers the requests it receives, counted
// from 1, with `answer(n)`.
std::unique_ptr<HttpServer> StartedServer(std::function<HttpAnswer(std::size_t)> answer) {
  // `received` lives in the mutable lambda, so `answer` sees 1 for this server's first request, 2
  // for the next, and so on. A keep-alive as long as kBound keeps each connection open past any
  // wait in a test.
  auto server =
      std::make_unique<HttpServer>([answer = std::move(answer), received = std::size_t{0}](
                                       const HttpRequest&) mutable { return answer(++received); },
                                   kBound, HttpLimits{.keep_alive = kBound});
  server->Start();
  return server;
}

// A loopback server that answers every request as the test sets, keeping its connections open
// for the next request as HTTP/1.1 servers do.
class XmlHttpRequestTest : public ::testing::Test {
 protected:
  using Answerer = std::function<HttpAnswer(const HttpRequest&)>;

  // Start runs in the body, after `mutex_` and `answerer_` are initialised, so no request can
  // reach the handler before the members it uses exist.
  XmlHttpRequestTest()
      : server_(
            [this](const HttpRequest& request) {
              // The lock keeps a request from calling `answerer_` while AnswerWith is replacing
              // it.
              std::lock_guard lock(mutex_);
              return answerer_(request);
            },
            kBound, HttpLimits{.keep_alive = kBound}) {
    server_.Start();
  }

  // Every request gets `answer`.
  void Answer(HttpAnswer answer) {
    // Every request gets its own copy of the same answer.
    AnswerWith([answer = std::move(answer)](const HttpRequest&) { return answer; });
  }
  void AnswerWith(Answerer answerer) {
    std::lock_guard lock(mutex_);
    answerer_ = std::move(answerer);
  }

  std::string Url(const std::string& path = "/xml.asp") const { return UrlOf(server_, path); }

  static void Post(Request& request, const std::string& url, const std::string& body = "<a/>") {
    // Each test request is asynchronous, and its body is "<a/>" unless one is given.
    request.Open("POST", url, true);
    request.Send(body);
  }

  // Whether the exchange ends within the bound.
  static bool Ends(Request& request) {
    // True only when the state reaches kDone within kBound; a wait that times out returns a lower
    // state.
    return request.WaitForReadyState(Request::kDone, kBound) == Request::kDone;
  }

  HttpServer server_;
  std::mutex mutex_;
  Answerer answerer_ = [](const HttpRequest&) { return HttpAnswer{}; };
};

TEST_F(XmlHttpRequestTest, ReadyStatesPassOneToFourAsASlowAnswerArrives) {
  // The server stops three times: before the status line, after the headers, and inside the body.
  // At each stop the request should show ready state 1, then 2, then 3.
  Answer(
      {.body = "<RecordSet></RecordSet>",
       .pauses = {PausePoint::kBeforeStatusLine, PausePoint::kAfterHeaders, PausePoint::kInBody}});
  Request request;
  EXPECT_EQ(request.ReadyState(), Request::kUninitialized);
  request.Open("POST", Url(), true);
  EXPECT_EQ(request.ReadyState(), Request::kOpened);
  request.Send("<a/>");

  // What the request shows while the server holds its answer at each pause.
  struct Step {
    int state;
    long status;
    const char* status_text;
  };
  const Step steps[] = {
      {Request::kOpened, 0, ""},
      {Request::kHeadersReceived, 200, "OK"},
      {Request::kReceiving, 200, "OK"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.state);
    // The server must be holding the answer before the request is checked. EndPause then releases
    // the answer to its next stop, or to its end.
    ASSERT_TRUE(server_.WaitUntilPaused(kBound));
    EXPECT_EQ(request.WaitForReadyState(step.state, kBound), step.state);
    EXPECT_EQ(request.ReadyState(), step.state);
    EXPECT_EQ(request.Status(), step.status);
    EXPECT_EQ(request.StatusText(), step.status_text);
    // The response text stays empty until kDone, even once part of the body has arrived.
    EXPECT_EQ(request.ResponseText(), "");
    server_.EndPause();
  }
  ASSERT_TRUE(Ends(request));
  EXPECT_EQ(request.Status(), 200);
  EXPECT_EQ(request.ResponseText(), "<RecordSet></RecordSet>");
}

TEST_F(XmlHttpRequestTest, ManyRequestsAtOnceEndOnTheirOwnWithTheirOwnAnswers) {
  // Each answer echoes its request's body, so a mix-up between concurrent requests shows as a
  // wrong text.
  AnswerWith([](const HttpRequest& sent) { return HttpAnswer{.body = "to " + sent.body}; });
  constexpr int kRequests = 12;
  std::vector<std::unique_ptr<Request>> requests;
  for (int i = 0; i < kRequests; ++i) {
    requests.push_back(std::make_unique<Request>());
    Post(*requests.back(), Url(), std::to_string(i));
  }
  // Nothing reads a request until the exchanges have ended.
  ASSERT_TRUE(server_.WaitForExchanges(kRequests, kBound));
  for (int i = 0; i < kRequests; ++i) {
    ASSERT_TRUE(Ends(*requests[i])) << i;
    EXPECT_EQ(requests[i]->ResponseText(), "to " + std::to_string(i));
  }
}

TEST_F(XmlHttpRequestTest, StatusTextIsTheReasonPhraseAsWritten) {
  struct Case {
    int status;
    const char* reason;
  };
  // Case differences, a trailing blank and an empty reason phrase must all come back exactly as
  // sent.
  const Case cases[] = {
      {200, "OK"}, {200, "Ok"}, {200, "OK "}, {200, ""}, {500, "Internal Server Error"},
  };
  for (const Case& c : cases) {
    Answer({.status = c.status, .reason = c.reason, .body = "x"});
    Request request;
    Post(request, Url());
    ASSERT_TRUE(Ends(request));
    EXPECT_EQ(request.Status(), c.status);
    EXPECT_EQ(request.StatusText(), c.reason);
    EXPECT_EQ(request.ResponseText(), "x");
  }
}

TEST_F(XmlHttpRequestTest, BodyGoesOutAsUtf8XmlWithoutWaitingForContinue) {
  // The body is ANSI text with one byte outside ASCII, so the check against AnsiToUtf8 proves it
  // was converted. The test also checks that no Expect header was sent.
  const std::string body = "<RecordSet>" + std::string(3 * 1024, 'a') + "M\xFCller</RecordSet>";
  Request request;
  Post(request, Url(), body);
  ASSERT_TRUE(Ends(request));

  ASSERT_TRUE(server_.WaitForExchanges(1, kBound));
  const HttpRequest sent = server_.Exchanges().at(0).request;
  EXPECT_EQ(sent.method, "POST");
  EXPECT_EQ(sent.target, "/xml.asp");
  EXPECT_EQ(sent.body, text::AnsiToUtf8(body));
  ASSERT_NE(sent.Header("Content-Type"), nullptr);
  EXPECT_EQ(*sent.Header("Content-Type"), "text/xml; charset=UTF-8");
  EXPECT_EQ(sent.Header("Expect"), nullptr);
}

TEST_F(XmlHttpRequestTest, ResponseTextIsDecodedByTheAnswersCharset) {
  struct Case {
    const char* content_type;
    const char* body;
    const char* text;
  };
  // The cases are a charset in the Content-Type, an encoding named only in the XML declaration,
  // and no content type at all. In the last case the UTF-8 bytes come back as their single-byte
  // ANSI form.
  const Case cases[] = {
      {"text/xml; charset=ISO-8859-1", "<a>\xE9</a>", "<a>\xE9</a>"},
      {"text/xml", "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\x80",
       "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\x80"},
      {"", "<a>\xC3\xA9</a>", "<a>\xE9</a>"},
  };
  for (const Case& c : cases) {
    Answer({.content_type = c.content_type, .body = c.body});
    Request request;
    Post(request, Url());
    ASSERT_TRUE(Ends(request));
    EXPECT_EQ(request.ResponseText(), c.text) << c.content_type;
  }
}

TEST_F(XmlHttpRequestTest, TransportFailureCompletesWithStatusZeroAndSaysWhatFailed) {
  // close_after 0 closes the connection before any byte of an answer is written.
  Answer({.close_after = 0});
  Request closed;
  Post(closed, Url());
  ASSERT_TRUE(Ends(closed));
  EXPECT_EQ(closed.Status(), 0);
  EXPECT_NE(closed.StatusText().find("Empty reply"), std::string::npos) << closed.StatusText();
  EXPECT_EQ(closed.ResponseText(), "");

  // The URL is taken before Stop, so the second request goes to the same port with nothing
  // listening there, and the failure is a refused connection.
  const std::string unreachable = Url();
  server_.Stop();
  Request refused;
  Post(refused, unreachable);
  ASSERT_TRUE(Ends(refused));
  EXPECT_EQ(refused.Status(), 0);
  EXPECT_NE(refused.StatusText().find("connect"), std::string::npos) << refused.StatusText();
}

// What the server saw of a request: the connection it came on, whether that connection had been
// kept from an earlier answer, and whether the server answered it or closed without an answer.
struct Seen {
  // The server's number for the connection, counted from 1 per server.
  std::size_t connection;
  bool kept;
  bool answered;
  bool operator==(const Seen&) const = default;
};

// Lets gtest print a Seen readably when a comparison fails.
std::ostream& operator<<(std::ostream& os, const Seen& seen) {
  return os << "{connection " << seen.connection << (seen.kept ? ", kept" : ", new")
            << (seen.answered ? ", answered}" : ", closed}");
}

// Gives one entry per exchange, in the order the server recorded them.
std::vector<Seen> SeenBy(const HttpServer& server) {
  std::vector<Seen> seen;
  for (const verification_server::Exchange& exchange : server.Exchanges()) {
    seen.push_back({exchange.request.connection, exchange.request.on_kept_connection,
                    exchange.outcome == Outcome::kAnswered});
  }
  return seen;
}

TEST_F(XmlHttpRequestTest, RequestsToAServerGoOutOnOneKeptConnection) {
  Answer({.body = "x"});
  for (int i = 0; i < 3; ++i) {
    Request request;
    Post(request, Url());
    ASSERT_TRUE(Ends(request));
    EXPECT_EQ(request.Status(), 200);
  }
  ASSERT_TRUE(server_.WaitForExchanges(3, kBound));
  // The first request opens connection 1, and both later requests reuse it.
  EXPECT_EQ(SeenBy(server_),
            (std::vector<Seen>{{1, false, true}, {1, true, true}, {1, true, true}}));
}

// A request is dropped when its kept connection closes before any byte of an answer: it is sent
// once more, on a new connection, and only the outcome of that counts. A request on a new
// connection is not sent again, nor one whose connection closed within an answer.
TEST_F(XmlHttpRequestTest, ADroppedRequestIsSentOnceMoreOnANewConnection) {
  // The status text for a connection that closed in the middle of an answer. By the cases below, a
  // new connection cut inside its status line instead reports an empty reply.
  constexpr char kCut[] = "The connection closed before the whole answer arrived.";
  const struct Case {
    const char* what;
    bool after_an_answer;  // a request answered first leaves its connection kept
    // The requests, counted from 1, whose connection is closed, with the bytes of their answer
    // written before ("HTTP/1.1 200 OK\r\n" is 17).
    std::map<std::size_t, std::size_t> cut;
    long status;
    const char* text;  // the response text, or what the status text says
    std::vector<Seen> seen;
  } cases[] = {
      {"dropped, then answered",
       true,
       {{2, 0}},
       200,
       "answer 3",
       {{1, false, true}, {1, true, false}, {2, false, true}}},
      {"dropped, then closed again",
       true,
       {{2, 0}, {3, 0}},
       0,
       "Empty reply from server",
       {{1, false, true}, {1, true, false}, {2, false, false}}},
      {"closed on a new connection",
       false,
       {{1, 0}},
       0,
       "Empty reply from server",
       {{1, false, false}}},
      {"cut in the status line on a kept connection",
       true,
       {{2, 1}},
       0,
       kCut,
       {{1, false, true}, {1, true, false}}},
      {"cut after the status line on a kept connection",
       true,
       {{2, 17}},
       0,
       kCut,
       {{1, false, true}, {1, true, false}}},
      {"cut in the status line on a new connection",
       false,
       {{1, 10}},
       0,
       "Empty reply from server",
       {{1, false, false}}},
      {"cut in a header on a new connection", false, {{1, 20}}, 0, kCut, {{1, false, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a new server, so its request and connection numbers start at 1 and no kept
    // connection carries over.
    const auto server = StartedServer([&c](std::size_t n) {
      HttpAnswer answer{.body = "answer " + std::to_string(n)};
      // Only the requests listed in `cut` are closed early; the others are answered in full.
      if (const auto cut = c.cut.find(n); cut != c.cut.end()) answer.close_after = cut->second;
      return answer;
    });
    if (c.after_an_answer) {
      Request first;
      Post(first, UrlOf(*server));
      ASSERT_TRUE(Ends(first));
      ASSERT_EQ(first.Status(), 200);
    }
    Request request;
    Post(request, UrlOf(*server));
    ASSERT_TRUE(Ends(request));
    EXPECT_EQ(request.Status(), c.status);
    // A successful case checks the response text; a failing one checks the status text.
    EXPECT_THAT(c.status == 200 ? request.ResponseText() : request.StatusText(),
                ::testing::HasSubstr(c.text));
    ASSERT_TRUE(server->WaitForExchanges(c.seen.size(), kBound));
    EXPECT_EQ(SeenBy(*server), c.seen);
  }
}

// libcurl by itself would send a dropped request again on another kept connection, and again
// when that one drops it too.
TEST_F(XmlHttpRequestTest, ADroppedRequestIsNotSentAgainOnAnotherKeptConnection) {
  for (const bool answered_at_last : {true, false}) {
    SCOPED_TRACE(answered_at_last);
    // Request 3 is closed before any answer, and its resend, request 4, is answered only when
    // `answered_at_last` is true.
    const auto server = StartedServer([answered_at_last](std::size_t n) {
      HttpAnswer answer{.body = "answer",
                        .close_after = n == 3 || (n == 4 && !answered_at_last)
                                           ? std::optional<std::size_t>(0)
                                           : std::nullopt};
      // Holding request 1's answer keeps connection 1 busy, so request 2 has to open connection 2.
      // Both connections are then kept for later requests.
      if (n == 1) answer.pauses = {PausePoint::kBeforeStatusLine};
      return answer;
    });
    // Two kept connections: the first answer is held while a second request is answered.
    Request held;
    Post(held, UrlOf(*server));
    ASSERT_TRUE(server->WaitUntilPaused(kBound));
    Request other;
    Post(other, UrlOf(*server));
    ASSERT_TRUE(Ends(other));
    server->EndPause();
    ASSERT_TRUE(Ends(held));

    Request request;
    Post(request, UrlOf(*server));
    ASSERT_TRUE(Ends(request));
    EXPECT_EQ(request.Status(), answered_at_last ? 200 : 0);
    ASSERT_TRUE(server->WaitForExchanges(4, kBound));
    const std::vector<Seen> seen = SeenBy(*server);
    ASSERT_EQ(seen.size(), 4u);
    // The third request goes out on a kept connection and is dropped there.
    EXPECT_TRUE(seen[2].kept);
    EXPECT_FALSE(seen[2].answered);
    // The resend goes on a new connection 3, not on the other kept connection, and there is
    // exactly one resend whether or not it is answered.
    EXPECT_EQ(seen[3], (Seen{3, false, answered_at_last}));
  }
}

// An answer may be as long as kMaxResponseBytes; a longer one, whatever length it announces,
// ends the exchange as a transport failure that says why, with nothing of it kept.
TEST_F(XmlHttpRequestTest, AnAnswerPastTheLimitFailsAsATransportFailure) {
  // Builds a raw response whose Content-Length matches its body of `length` bytes, followed by a
  // close.
  const auto answer = [](std::size_t length) {
    return "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nContent-Length: " +
           std::to_string(length) + "\r\nConnection: close\r\n\r\n" + std::string(length, 'x');
  };
  // An answer exactly at the limit passes; one byte more fails.
  for (const std::size_t length : {kMaxResponseBytes, kMaxResponseBytes + 1}) {
    SCOPED_TRACE(length);
    testing_support::HostileServer server({.bytes = answer(length)});
    Request request;
    Post(request, "http://" + server.Host() + "/xml.asp");
    ASSERT_TRUE(Ends(request));
    if (length <= kMaxResponseBytes) {
      EXPECT_EQ(request.Status(), 200);
      EXPECT_EQ(request.ResponseText().size(), length);
    } else {
      EXPECT_EQ(request.Status(), 0);
      EXPECT_EQ(request.StatusText(), "The answer is larger than the 1 MiB an answer may have.");
      EXPECT_TRUE(request.ResponseText().empty());
    }
  }
}

// A server announcing 10^12 bytes and sending without end: the request stops reading at the
// limit, in bounded time and memory, and fails.
TEST_F(XmlHttpRequestTest, AnEndlessAnswerStopsAtTheLimit) {
  // The announced length is far beyond the limit and the body never ends, so the request can only
  // finish by stopping at the limit.
  testing_support::HostileServer server(
      {.bytes = "HTTP/1.1 200 OK\r\nContent-Length: 1000000000000\r\n\r\n", .endless = true});
  // Measures how much peak memory grows from this point on, so the check below covers only this
  // request.
  const testing_support::PeakMemoryGrowth memory;
  const auto start = std::chrono::steady_clock::now();
  Request request;
  Post(request, "http://" + server.Host() + "/xml.asp");
  ASSERT_TRUE(Ends(request));
  EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);  // a generous guard
  // 64u << 20 is 64 MiB, well above the 1 MiB the body may hold.
  EXPECT_LT(memory.Bytes(), 64u << 20);                      // likewise
  EXPECT_EQ(request.Status(), 0);
  EXPECT_EQ(request.StatusText(), "The answer is larger than the 1 MiB an answer may have.");
  EXPECT_TRUE(request.ResponseText().empty());
}

TEST_F(XmlHttpRequestTest, ReleaseAbortsTheTransferInFlight) {
  // The fixture's server keeps its exchanges across iterations, so the count to wait for grows by
  // one each time.
  std::size_t exchanges = 0;
  for (const PausePoint pause :
       {PausePoint::kBeforeStatusLine, PausePoint::kAfterHeaders, PausePoint::kInBody}) {
    SCOPED_TRACE(static_cast<int>(pause));
    Answer({.body = "<RecordSet/>", .pauses = {pause}});
    auto request = std::make_unique<Request>();
    Post(*request, Url());
    ASSERT_TRUE(server_.WaitUntilPaused(kBound));
    // Destroying the request while the server holds its answer aborts the transfer. After
    // EndPause, the server finds the client gone.
    request.reset();
    server_.EndPause();
    ASSERT_TRUE(server_.WaitForExchanges(++exchanges, kBound));
    EXPECT_EQ(server_.Exchanges().back().outcome, Outcome::kClientGone);
  }
}

TEST_F(XmlHttpRequestTest, ReleaseRightAfterSendLeavesLaterRequestsWhole) {
  Answer({.body = "whole"});
  for (int i = 0; i < 20; ++i) {
    // Each request is destroyed at the end of its iteration, straight after Send, while its
    // transfer may still be using a kept connection.
    Request released;
    Post(released, Url());
  }
  Request request;
  Post(request, Url());
  ASSERT_TRUE(Ends(request));
  // The later request still gets its whole answer, not bytes left over from an aborted exchange.
  EXPECT_EQ(request.ResponseText(), "whole");
}

TEST_F(XmlHttpRequestTest, OpenAgainAbortsTheEarlierTransfer) {
  Answer({.body = "first", .pauses = {PausePoint::kBeforeStatusLine}});
  Request request;
  Post(request, Url());
  ASSERT_TRUE(server_.WaitUntilPaused(kBound));
  // Reopening during the pause aborts the first transfer and shows kOpened at once.
  request.Open("POST", Url(), true);
  EXPECT_EQ(request.ReadyState(), Request::kOpened);
  server_.EndPause();
  ASSERT_TRUE(server_.WaitForExchanges(1, kBound));
  EXPECT_EQ(server_.Exchanges().at(0).outcome, Outcome::kClientGone);

  // The same object can send again after reopening, and it gets the new answer.
  Answer({.body = "second"});
  request.Send("<a/>");
  ASSERT_TRUE(Ends(request));
  EXPECT_EQ(request.ResponseText(), "second");
}

TEST_F(XmlHttpRequestTest, LoopbackBypassesTheProxy) {
  // The proxy variable points at an address where nothing answers, so the request succeeds only if
  // it goes straight to the loopback server.
  testing_support::ScopedEnv proxy("http_proxy", "http://127.0.0.1:9");
  Answer({.body = "direct"});
  Request request;
  Post(request, Url());
  ASSERT_TRUE(Ends(request));
  EXPECT_EQ(request.Status(), 200);
  EXPECT_EQ(request.ResponseText(), "direct");
}

TEST_F(XmlHttpRequestTest, SynchronousSendReturnsWhenDone) {
  Answer({.body = "done"});
  Request request;
  // The lower-case method is accepted. Synchronous, so Send returns only when done, and a GET
  // sends no body even when one is given.
  request.Open("get", Url("/page"), false);
  request.Send("ignored");
  EXPECT_EQ(request.ReadyState(), Request::kDone);
  EXPECT_EQ(request.ResponseText(), "done");
  ASSERT_TRUE(server_.WaitForExchanges(1, kBound));
  const HttpRequest sent = server_.Exchanges().at(0).request;
  EXPECT_EQ(sent.method, "GET");
  EXPECT_EQ(sent.body, "");
}

// No fixture is needed, because nothing here reaches a server.
TEST(XmlHttpRequest, RefusesWhatCannotBeSent) {
  // The cases are an empty URL, a path with no scheme, and three schemes other than http and
  // https.
  const char* bad_urls[] = {"", "xml.asp", "ftp://127.0.0.1/xml.asp", "file:///etc/hosts",
                            "mailto:someone@example.com"};
  for (const char* url : bad_urls) {
    Request request;
    EXPECT_THROW(request.Open("POST", url, true), text::RuntimeError) << url;
    EXPECT_EQ(request.ReadyState(), Request::kUninitialized);
    // A failed Open leaves nothing to send.
    EXPECT_THROW(request.Send(""), text::RuntimeError) << "send without open";
  }
  Request request;
  EXPECT_THROW(request.Open("DELETE", "http://127.0.0.1/", true), text::RuntimeError);
  // The scheme check ignores case; nothing is sent, so no server need listen on that port.
  EXPECT_NO_THROW(request.Open("POST", "HTTP://127.0.0.1:9/xml.asp", true));
}

TEST_F(XmlHttpRequestTest, SendIsRefusedTwice) {
  Answer({.body = "x"});
  Request request;
  Post(request, Url());
  // Send is refused both while the first exchange is in flight and after it has ended.
  EXPECT_THROW(request.Send(""), text::RuntimeError);
  ASSERT_TRUE(Ends(request));
  EXPECT_THROW(request.Send(""), text::RuntimeError);
}

}  // namespace
}  // namespace platform::http
