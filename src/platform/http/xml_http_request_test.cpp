#include "platform/http/xml_http_request.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/text/ansi.h"
#include "platform/text/runtime_error.h"
#include "support/temp_dir.h"
#include "verification-server/http_server.h"

namespace platform::http {
namespace {

using namespace std::chrono_literals;
using verification_server::HttpAnswer;
using verification_server::HttpRequest;
using verification_server::HttpServer;
using verification_server::Outcome;
using verification_server::PausePoint;
using Request = XmlHttpRequest;

// Safety bound of every wait; never reached when the code works.
constexpr auto kBound = 30s;

// A loopback server that gives every request the answer the test sets.
class XmlHttpRequestTest : public ::testing::Test {
 protected:
  XmlHttpRequestTest()
      : server_(
            [this](const HttpRequest&) {
              std::lock_guard lock(mutex_);
              return answer_;
            },
            kBound) {
    server_.Start();
  }

  void Answer(HttpAnswer answer) {
    std::lock_guard lock(mutex_);
    answer_ = std::move(answer);
  }

  std::string Url(const std::string& path = "/xml.asp") const {
    return "http://127.0.0.1:" + std::to_string(server_.port()) + path;
  }

  // Polls until the ready state reaches `state`; answers the states seen on the way.
  static std::vector<int> PollUntil(Request& request, int state) {
    std::vector<int> seen;
    const auto give_up = std::chrono::steady_clock::now() + kBound;
    while (seen.empty() || seen.back() < state) {
      seen.push_back(request.ReadyState());
      if (seen.back() >= state) break;
      if (std::chrono::steady_clock::now() > give_up) {
        ADD_FAILURE() << "ready state " << state << " not reached";
        break;
      }
      request.WaitForActivity(100ms);
    }
    return seen;
  }

  // Drives the request until the server has paused its answer.
  void PollUntilPaused(Request& request) {
    const auto give_up = std::chrono::steady_clock::now() + kBound;
    while (!server_.WaitUntilPaused(0ms)) {
      request.ReadyState();
      request.WaitForActivity(10ms);
      if (std::chrono::steady_clock::now() > give_up) {
        ADD_FAILURE() << "the answer was never paused";
        return;
      }
    }
  }

  static void Post(Request& request, const std::string& url, const std::string& body = "<a/>") {
    request.Open("POST", url, true);
    request.Send(body);
  }

  HttpServer server_;
  std::mutex mutex_;
  HttpAnswer answer_;
};

TEST_F(XmlHttpRequestTest, ReadyStateAdvancesOnlyAsTheAnswerArrives) {
  struct Case {
    PausePoint pause;
    int state_while_paused;
  };
  const Case cases[] = {
      {PausePoint::kBeforeStatusLine, Request::kOpened},
      {PausePoint::kAfterHeaders, Request::kHeadersReceived},
      {PausePoint::kInBody, Request::kReceiving},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state_while_paused);
    Answer({.body = "<RecordSet></RecordSet>", .pause = c.pause});
    Request request;
    EXPECT_EQ(request.ReadyState(), Request::kUninitialized);
    request.Open("POST", Url(), true);
    EXPECT_EQ(request.ReadyState(), Request::kOpened);
    request.Send("<a/>");
    PollUntilPaused(request);
    std::vector<int> seen = PollUntil(request, c.state_while_paused);
    seen.push_back(request.ReadyState());
    EXPECT_EQ(seen.back(), c.state_while_paused);
    EXPECT_EQ(request.ResponseText(), "");
    const bool headers_in = c.state_while_paused >= Request::kHeadersReceived;
    EXPECT_EQ(request.Status(), headers_in ? 200 : 0);
    EXPECT_EQ(request.StatusText(), headers_in ? "OK" : "");

    server_.EndPause();
    const std::vector<int> rest = PollUntil(request, Request::kDone);
    seen.insert(seen.end(), rest.begin(), rest.end());
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(request.ResponseText(), "<RecordSet></RecordSet>");
    EXPECT_EQ(request.Status(), 200);
  }
}

TEST_F(XmlHttpRequestTest, StatusTextIsTheReasonPhraseAsWritten) {
  struct Case {
    int status;
    const char* reason;
  };
  const Case cases[] = {
      {200, "OK"}, {200, "Ok"}, {200, "OK "}, {200, ""}, {500, "Internal Server Error"},
  };
  for (const Case& c : cases) {
    Answer({.status = c.status, .reason = c.reason, .body = "x"});
    Request request;
    Post(request, Url());
    PollUntil(request, Request::kDone);
    EXPECT_EQ(request.Status(), c.status);
    EXPECT_EQ(request.StatusText(), c.reason);
    EXPECT_EQ(request.ResponseText(), "x");
  }
}

TEST_F(XmlHttpRequestTest, BodyGoesOutAsUtf8XmlWithoutWaitingForContinue) {
  const std::string body = "<RecordSet>" + std::string(3 * 1024, 'a') + "M\xFCller</RecordSet>";
  Request request;
  Post(request, Url(), body);
  PollUntil(request, Request::kDone);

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
    PollUntil(request, Request::kDone);
    EXPECT_EQ(request.ResponseText(), c.text) << c.content_type;
  }
}

TEST_F(XmlHttpRequestTest, TransportFailureCompletesWithStatusZeroAndSaysWhatFailed) {
  Answer({.close_without_answer = true});
  Request closed;
  Post(closed, Url());
  PollUntil(closed, Request::kDone);
  EXPECT_EQ(closed.Status(), 0);
  EXPECT_NE(closed.StatusText().find("Empty reply"), std::string::npos) << closed.StatusText();
  EXPECT_EQ(closed.ResponseText(), "");

  const std::string unreachable = Url();
  server_.Stop();
  Request refused;
  Post(refused, unreachable);
  PollUntil(refused, Request::kDone);
  EXPECT_EQ(refused.Status(), 0);
  EXPECT_NE(refused.StatusText().find("connect"), std::string::npos) << refused.StatusText();
}

TEST_F(XmlHttpRequestTest, ReleaseAbortsTheTransferInFlight) {
  Answer({.body = "<RecordSet/>", .pause = PausePoint::kAfterHeaders});
  auto request = std::make_unique<Request>();
  Post(*request, Url());
  PollUntil(*request, Request::kHeadersReceived);
  request.reset();
  ASSERT_TRUE(server_.WaitUntilPaused(kBound));
  server_.EndPause();
  ASSERT_TRUE(server_.WaitForExchanges(1, kBound));
  EXPECT_EQ(server_.Exchanges().at(0).outcome, Outcome::kClientGone);
}

TEST_F(XmlHttpRequestTest, OpenAgainAbortsTheEarlierTransfer) {
  Answer({.body = "first", .pause = PausePoint::kBeforeStatusLine});
  Request request;
  Post(request, Url());
  PollUntilPaused(request);
  request.Open("POST", Url(), true);
  EXPECT_EQ(request.ReadyState(), Request::kOpened);
  server_.EndPause();
  ASSERT_TRUE(server_.WaitForExchanges(1, kBound));
  EXPECT_EQ(server_.Exchanges().at(0).outcome, Outcome::kClientGone);

  Answer({.body = "second"});
  request.Send("<a/>");
  PollUntil(request, Request::kDone);
  EXPECT_EQ(request.ResponseText(), "second");
}

TEST_F(XmlHttpRequestTest, LoopbackBypassesTheProxy) {
  testing_support::ScopedEnv proxy("http_proxy", "http://127.0.0.1:9");
  Answer({.body = "direct"});
  Request request;
  Post(request, Url());
  PollUntil(request, Request::kDone);
  EXPECT_EQ(request.Status(), 200);
  EXPECT_EQ(request.ResponseText(), "direct");
}

TEST_F(XmlHttpRequestTest, SynchronousSendReturnsWhenDone) {
  Answer({.body = "done"});
  Request request;
  request.Open("get", Url("/page"), false);
  request.Send("ignored");
  EXPECT_EQ(request.ReadyState(), Request::kDone);
  EXPECT_EQ(request.ResponseText(), "done");
  ASSERT_TRUE(server_.WaitForExchanges(1, kBound));
  const HttpRequest sent = server_.Exchanges().at(0).request;
  EXPECT_EQ(sent.method, "GET");
  EXPECT_EQ(sent.body, "");
}

TEST(XmlHttpRequest, RefusesWhatCannotBeSent) {
  const char* bad_urls[] = {"", "xml.asp", "ftp://127.0.0.1/xml.asp", "file:///etc/hosts",
                            "mailto:someone@example.com"};
  for (const char* url : bad_urls) {
    Request request;
    EXPECT_THROW(request.Open("POST", url, true), text::RuntimeError) << url;
    EXPECT_EQ(request.ReadyState(), Request::kUninitialized);
    EXPECT_THROW(request.Send(""), text::RuntimeError) << "send without open";
  }
  Request request;
  EXPECT_THROW(request.Open("DELETE", "http://127.0.0.1/", true), text::RuntimeError);
  EXPECT_NO_THROW(request.Open("POST", "HTTP://127.0.0.1:9/xml.asp", true));
}

TEST_F(XmlHttpRequestTest, SendIsRefusedTwice) {
  Answer({.body = "x"});
  Request request;
  Post(request, Url());
  EXPECT_THROW(request.Send(""), text::RuntimeError);
  PollUntil(request, Request::kDone);
  EXPECT_THROW(request.Send(""), text::RuntimeError);
}

}  // namespace
}  // namespace platform::http
