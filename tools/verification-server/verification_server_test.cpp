/*
 * Starts a VerificationServer on a free loopback port for each test and exercises it through
 * XmlHttpRequest and raw LoopbackClient sockets. The tests cover a served request and its recorded
 * exchange, the masked request log, and routing by path and method. They also cover each scripted
 * fault and pause as the client sees it, the order in which faults are used, a closed connection
 * on kept and new connections, and Stop during a pause. The last tests load the server with many
 * concurrent and idle connections. kBound caps every wait, so a broken server fails a test instead
 * of hanging it.
 */
#include "verification-server/verification_server.h"

#include <sys/resource.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <exception>
#include <latch>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "platform/files/files.h"
#include "platform/http/xml_http_request.h"
#include "platform/xml/document.h"
#include "support/temp_dir.h"
#include "verification-server/loopback_client.h"

namespace verification_server {
namespace {

using namespace std::chrono_literals;
using platform::http::XmlHttpRequest;
using test_support::BodyOf;
using test_support::LoopbackClient;
using test_support::PostRequest;
using test_support::StatusOf;

constexpr const char* kCustomerId = "123456789";
// Safety bound of every wait; never reached when the code works.
constexpr auto kBound = 30s;

// A request to verify a full name.
std::string NameRequest(const std::string& full_name) {
  // The CustomerID is written out literally and equals kCustomerId; the log test masks its first
  // occurrence.
  return "<?xml version=\"1.0\"?><RecordSet><CustomerID>123456789</CustomerID><Record>"
         "<CustRecNo></CustRecNo><FullName>" +
         full_name +
         "</FullName><FirstName> </FirstName>"
         "<MiddleName> </MiddleName><LastName> </LastName><NamePrefix></NamePrefix>"
         "<NameSuffix></NameSuffix><Gender></Gender><NameStatusCode></NameStatusCode>"
         "<NameDatabaseDate></NameDatabaseDate></Record></RecordSet>";
}

const std::string kRequest = NameRequest("John A Smith");

// Only checks that the text loads and contains a Record element somewhere.
bool ParsesWithRecords(const std::string& text) {
  platform::xml::Document document;
  document.SetValidateOnParse(false);
  document.SetResolveExternals(false);
  return document.LoadXml(text) && !document.GetElementsByTagName("Record").empty();
}

// Known names of the fixture data and the first name each answer gives.
struct KnownName {
  const char* full_name;
  const char* first_name;
};
// The concurrency tests rotate through these names, so a misrouted answer shows up as the wrong
// FirstName.
constexpr KnownName kNames[] = {
    {"John A Smith", "<FirstName>JOHN</FirstName>"},
    {"Mary Jones", "<FirstName>MARY</FirstName>"},
    {"Pat Taylor", "<FirstName>PAT</FirstName>"},
    {"Dr Lee Chan Jr", "<FirstName>LEE</FirstName>"},
};

// Asks the server at `port` to verify `name` on a connection of its own, within `bound`; empty
// when the answer is the one the fixture data gives, else what went wrong.
std::string AskForAName(std::uint16_t port, const KnownName& name,
                        std::chrono::milliseconds bound) {
  // Each call opens a new connection, so every request also opens and closes one.
  LoopbackClient client(port, bound);
  const std::string answer = client.Send(PostRequest(NameRequest(name.full_name)))
                                 ? client.ReceiveAnswer().value_or("<no answer in time>")
                                 : "<not sent>";
  const std::string_view body = BodyOf(answer);
  if (StatusOf(answer) == 200 && ParsesWithRecords(std::string(body)) &&
      body.find(name.first_name) != std::string_view::npos) {
    return {};
  }
  // Returns the first 300 characters of the raw answer, or a marker when the request was not sent
  // or no answer came within `bound`.
  return answer.substr(0, 300);
}

class VerificationServerTest : public ::testing::Test {
 protected:
  // kBound is also the pause limit, so a pause the test does not end lasts no longer than a test
  // waits.
  VerificationServerTest()
      : server_(kCustomerId, FixtureTable::Load(VERIFICATION_SERVER_FIXTURES), kBound) {
    server_.Start();
  }

  void Post(XmlHttpRequest& request, const std::string& path = "/xml.asp",
            const std::string& body = kRequest) {
    // `true` makes the request asynchronous, which is why tests wait with WaitForReadyState.
    request.Open("POST", "http://127.0.0.1:" + std::to_string(server_.port()) + path, true);
    request.Send(body);
  }

  VerificationServer server_;
};

TEST_F(VerificationServerTest, AnswersTheServiceAndLogsTheRequest) {
  XmlHttpRequest request;
  request.Open("POST", server_.Url(), true);
  request.Send(kRequest);
  ASSERT_EQ(request.WaitForReadyState(XmlHttpRequest::kDone, kBound), XmlHttpRequest::kDone);
  EXPECT_EQ(request.StatusText(), "OK");
  EXPECT_TRUE(ParsesWithRecords(request.ResponseText())) << request.ResponseText();
  EXPECT_NE(request.ResponseText().find("<Gender>M</Gender>"), std::string::npos);

  // Waits for the exchange to be recorded rather than assuming it is there once the client is
  // done.
  ASSERT_TRUE(server_.Http().WaitForExchanges(1, kBound));
  const Exchange exchange = server_.Http().Exchanges().at(0);
  EXPECT_EQ(exchange.request.target, "/xml.asp");
  EXPECT_EQ(exchange.request.body, kRequest);
  EXPECT_EQ(exchange.status, 200);
  EXPECT_EQ(exchange.outcome, Outcome::kAnswered);
}

TEST_F(VerificationServerTest, KeepsARequestLogWithTheCustomerIdentifierMasked) {
  testing_support::TempDir dir;
  const std::string log = dir / "requests.log";
  server_.KeepRequestLog(log);
  XmlHttpRequest service;
  Post(service);
  ASSERT_EQ(service.WaitForReadyState(XmlHttpRequest::kDone, kBound), XmlHttpRequest::kDone);
  XmlHttpRequest other_path;
  // Another path is logged too, and its query and body are masked even though the answer is 404.
  // The ten-digit run is masked in full.
  Post(other_path, "/other.asp?id=123456789", "id 123456789 and 1234567890");
  ASSERT_EQ(other_path.WaitForReadyState(XmlHttpRequest::kDone, kBound), XmlHttpRequest::kDone);
  // Other customers' identifiers, however the element is written, and one never closed.
  const std::string others =
      "<RecordSet><CustomerID>987654321</CustomerID><CustomerID a=\"1\">55 5</CustomerID >"
      "<CustomerID/><CustomerIDs>kept</CustomerIDs><CustomerID>4444";
  XmlHttpRequest other_customers;
  Post(other_customers, "/xml.asp", others);
  ASSERT_EQ(other_customers.WaitForReadyState(XmlHttpRequest::kDone, kBound),
            XmlHttpRequest::kDone);

  std::string masked = kRequest;
  // The identifier occurs once in kRequest, so replacing its first occurrence gives the expected
  // entry.
  masked.replace(masked.find(kCustomerId), 9, "000000000");
  EXPECT_EQ(platform::files::ReadWholeFile(log),
            "POST /xml.asp\n" + masked + "\n\n" +
                "POST /other.asp?id=000000000\nid 000000000 and 0000000000\n\n"
                "POST /xml.asp\n<RecordSet><CustomerID>000000000</CustomerID>"
                "<CustomerID a=\"1\">000000000</CustomerID ><CustomerID/>"
                "<CustomerIDs>kept</CustomerIDs><CustomerID>000000000\n\n");
  // The directory does not exist, so the file cannot be created and KeepRequestLog throws at once.
  EXPECT_THROW(server_.KeepRequestLog(dir / "missing/requests.log"), std::runtime_error);
}

// Requests as a client sends them, however hostile: the log holds no customer identifier.
TEST_F(VerificationServerTest, TheRequestLogHoldsNoCustomerIdentifierAsItCame) {
  testing_support::TempDir dir;
  const std::string log = dir / "requests.log";
  server_.KeepRequestLog(log);
  // A little-endian UTF-16 body with a byte-order mark. kRequest is ASCII, so appending a zero
  // byte after each character encodes it.
  std::string utf16 = "\xFF\xFE";
  for (const char c : kRequest) utf16 += std::string{c, '\0'};
  // Sent over raw sockets so the bodies reach the server exactly as written. The second body hides
  // identifiers behind a prefix, character references and a lower-case query name.
  const std::string requests[] = {
      PostRequest(utf16),
      PostRequest("<p:RecordSet xmlns:p='urn:x'><p:CustomerID>98765&#52;321</p:CustomerID>"
                  "<p:Record><p:FullName>&#49;23456789</p:FullName></p:Record></p:RecordSet>",
                  "/xml.asp?customerid=987654321"),
  };
  for (const std::string& request : requests) {
    LoopbackClient client(server_.port(), kBound);
    ASSERT_TRUE(client.Send(request));
    ASSERT_TRUE(client.ReceiveAnswer());
  }
  const std::string logged = platform::files::ReadWholeFile(log).value_or("");
  EXPECT_THAT(logged, ::testing::HasSubstr("<CustomerID>000000000</CustomerID>"));
  for (const char* identifier : {kCustomerId, "987654321"}) {
    EXPECT_THAT(logged, ::testing::Not(::testing::HasSubstr(identifier)));
  }
  // No character reference may survive in the log, since one could spell a digit of an identifier.
  EXPECT_THAT(logged, ::testing::Not(::testing::HasSubstr("&#")));
}

TEST_F(VerificationServerTest, OnlyPostToTheServicePathIsServed) {
  XmlHttpRequest other_path;
  Post(other_path, "/other.asp");
  other_path.WaitForReadyState(XmlHttpRequest::kDone, kBound);
  EXPECT_EQ(other_path.Status(), 404);

  XmlHttpRequest get;
  get.Open("GET", server_.Url(), true);
  get.Send("");
  get.WaitForReadyState(XmlHttpRequest::kDone, kBound);
  EXPECT_EQ(get.Status(), 405);
}

TEST_F(VerificationServerTest, EachFaultIsObservedByTheClient) {
  struct Case {
    const char* fault;
    long status;
    const char* status_text;  // nullptr: a transport failure, any description
    bool (*body_ok)(const std::string&);
  };
  // Each case names a fault as ParseFault reads it and gives what the client then reports: its
  // status, its status text (or, with nullptr, any non-empty description of a transport failure)
  // and a check of the body.
  const Case cases[] = {
      {"reason-phrase", 200, "Ok", ParsesWithRecords},
      {"reason-phrase:OK ", 200, "OK ", ParsesWithRecords},
      {"status-500", 500, "Internal Server Error",
       [](const std::string& body) { return body.find("Server Error") != std::string::npos; }},
      {"server-error-page", 200, "OK",
       [](const std::string& body) { return body.find("Server Error") != std::string::npos; }},
      {"error-string", 200, "OK",
       [](const std::string& body) {
         return body.find("<ErrorString>Service temporarily unavailable.</ErrorString>") !=
                    std::string::npos &&
                body.find("Server Error") == std::string::npos;
       }},
      {"empty-body", 200, "OK", [](const std::string& body) { return body.empty(); }},
      {"malformed-xml", 200, "OK", [](const std::string& body) { return body == "<RecordSet>"; }},
      // Past the request object's limit: it stops reading and fails.
      {"large-body", 0, "The answer is larger than the 1 MiB an answer may have.",
       [](const std::string& body) { return body.empty(); }},
      {"closed-connection", 0, nullptr, [](const std::string& body) { return body.empty(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    const std::optional<Fault> fault = ParseFault(c.fault);
    ASSERT_TRUE(fault);
    // The fault is scripted afresh in each case, because every request uses up the fault it takes.
    server_.Script(*fault);
    XmlHttpRequest request;
    Post(request);
    ASSERT_EQ(request.WaitForReadyState(XmlHttpRequest::kDone, kBound), XmlHttpRequest::kDone);
    EXPECT_EQ(request.Status(), c.status);
    if (c.status_text != nullptr) {
      EXPECT_EQ(request.StatusText(), c.status_text);
    } else {
      EXPECT_FALSE(request.StatusText().empty());
    }
    EXPECT_TRUE(c.body_ok(request.ResponseText())) << request.ResponseText().substr(0, 200);
  }
}

TEST_F(VerificationServerTest, PausedAnswersHoldTheClientsReadyStateUntilTheyGoOn) {
  struct Case {
    const char* fault;
    int state_while_paused;
  };
  const Case cases[] = {
      {"pause-before-status-line", XmlHttpRequest::kOpened},
      {"pause-after-headers", XmlHttpRequest::kHeadersReceived},
      {"pause-in-body", XmlHttpRequest::kReceiving},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    server_.Script(*ParseFault(c.fault));
    XmlHttpRequest request;
    Post(request);
    // Waits until the server side reaches the pause before checking the client, so the state is
    // read while the answer is held.
    ASSERT_TRUE(server_.Http().WaitUntilPaused(kBound));
    EXPECT_EQ(request.WaitForReadyState(c.state_while_paused, kBound), c.state_while_paused);
    EXPECT_EQ(request.ReadyState(), c.state_while_paused);
    // Ending the pause lets the held answer finish, and it must then be the normal answer.
    server_.Http().EndPause();
    ASSERT_EQ(request.WaitForReadyState(XmlHttpRequest::kDone, kBound), XmlHttpRequest::kDone);
    EXPECT_EQ(request.StatusText(), "OK");
    EXPECT_TRUE(ParsesWithRecords(request.ResponseText()));
  }
}

TEST_F(VerificationServerTest, FaultsServeOneRequestEachInOrder) {
  server_.Script(*ParseFault("status-500"));
  server_.Script(*ParseFault("empty-body"));
  // Two faults and three requests: the first two requests take the faults in the order they were
  // scripted, and the third gets a normal answer.
  const long expected_status[] = {500, 200, 200};
  const bool expected_empty[] = {false, true, false};
  for (int i = 0; i < 3; ++i) {
    XmlHttpRequest request;
    Post(request);
    request.WaitForReadyState(XmlHttpRequest::kDone, kBound);
    EXPECT_EQ(request.Status(), expected_status[i]) << i;
    EXPECT_EQ(request.ResponseText().empty(), expected_empty[i]) << i;
  }
}

// A client sends a request that a kept connection closed without an answer once more, on a new
// connection: the fault closes that one too, and is then used up.
TEST_F(VerificationServerTest, AClosedConnectionFailsTheExchangeOnAKeptConnectionToo) {
  // The first request opens a connection that the second reuses, so the second takes the fault on
  // a kept connection.
  const long expected_status[] = {200, 0, 200};
  for (int i = 0; i < 3; ++i) {
    if (i == 1) server_.Script(*ParseFault("closed-connection"));
    XmlHttpRequest request;
    Post(request);
    ASSERT_EQ(request.WaitForReadyState(XmlHttpRequest::kDone, kBound), XmlHttpRequest::kDone);
    EXPECT_EQ(request.Status(), expected_status[i]) << i;
  }
  // Three client requests make four exchanges, because the second request is sent again on a new
  // connection after the kept one closes.
  ASSERT_TRUE(server_.Http().WaitForExchanges(4, kBound));
  // Each exchange: its connection, whether it was kept, and how it ended.
  std::vector<std::tuple<std::size_t, bool, Outcome>> seen;
  for (const Exchange& exchange : server_.Http().Exchanges()) {
    seen.emplace_back(exchange.request.connection, exchange.request.on_kept_connection,
                      exchange.outcome);
  }
  // Connection 1 answers, then closes on its kept request. The repeat on connection 2 takes the
  // still-queued fault and closes too, and connection 3 finds the queue empty.
  EXPECT_EQ(seen, (std::vector<std::tuple<std::size_t, bool, Outcome>>{
                      {1, false, Outcome::kAnswered},
                      {1, true, Outcome::kClosedWithoutAnswer},
                      {2, false, Outcome::kClosedWithoutAnswer},
                      {3, false, Outcome::kAnswered},
                  }));
}

TEST_F(VerificationServerTest, StopEndsAPauseAndTheClientSeesTheConnectionFail) {
  server_.Script(*ParseFault("pause-after-headers"));
  XmlHttpRequest request;
  Post(request);
  ASSERT_EQ(request.WaitForReadyState(XmlHttpRequest::kHeadersReceived, kBound),
            XmlHttpRequest::kHeadersReceived);
  // Stop ends the pause, so the exchange is recorded as stopped and the client sees the connection
  // fail with status 0.
  server_.Stop();
  ASSERT_EQ(server_.Http().Exchanges().size(), 1u);
  EXPECT_EQ(server_.Http().Exchanges().at(0).outcome, Outcome::kStopped);
  ASSERT_EQ(request.WaitForReadyState(XmlHttpRequest::kDone, kBound), XmlHttpRequest::kDone);
  EXPECT_EQ(request.Status(), 0);
  EXPECT_FALSE(request.StatusText().empty());
}

TEST_F(VerificationServerTest, ManyClientsAtOnceAreEachAnsweredWhileIdleSocketsWait) {
  // Sockets that send nothing, or half a request, held open all along.
  std::vector<std::unique_ptr<LoopbackClient>> idle;
  for (int i = 0; i < 4; ++i) {
    idle.push_back(std::make_unique<LoopbackClient>(server_.port(), kBound));
  }
  // The last idle socket sends headers that promise a 100-byte body that never arrives, leaving a
  // half-read request open.
  ASSERT_TRUE(idle.back()->Send("POST /xml.asp HTTP/1.1\r\nContent-Length: 100\r\n"));

  constexpr int kClients = 50;
  constexpr int kRequestsEach = 20;
  // The latch releases all client threads together, so their requests overlap.
  std::latch start(kClients);
  // One slot per thread, so the threads never write to the same string. An empty slot means every
  // request of that thread got the right answer.
  std::vector<std::string> failures(kClients);
  std::vector<std::thread> clients;
  for (int c = 0; c < kClients; ++c) {
    clients.emplace_back([&, c] {
      start.arrive_and_wait();
      try {
        for (int i = 0; i < kRequestsEach; ++i) {
          if (const std::string failure =
                  AskForAName(server_.port(), kNames[(c + i) % std::size(kNames)], kBound);
              !failure.empty()) {
            failures[c] = "request " + std::to_string(i) + ": " + failure;
            return;
          }
        }
      } catch (const std::exception& error) {
        failures[c] = error.what();
      }
    });
  }
  for (std::thread& client : clients) client.join();
  EXPECT_THAT(failures, ::testing::Each(""));
  // Each request is an exchange of its own: 50 × 20 = 1000 in all.
  EXPECT_TRUE(server_.Http().WaitForExchanges(kClients * kRequestsEach, kBound));
}

// Raises the soft limit on open descriptors to `count` where it is lower (up to the hard limit).
void RaiseDescriptorLimit(rlim_t count) {
  rlimit limit{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limit), 0);
  // Never lowers a limit that is already high enough.
  if (limit.rlim_cur >= count) return;
  ASSERT_GE(limit.rlim_max, count) << "too few descriptors for the test";
  limit.rlim_cur = count;
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &limit), 0);
}

TEST_F(VerificationServerTest, AThousandIdleAndHalfSentConnectionsNeverDelayACompleteRequest) {
  constexpr int kHeld = 1000;
  // The answer comes in milliseconds; a server that gives its threads to the held connections
  // answers after their request time (10 s) at the earliest.
  constexpr auto kGuard = 5s;
  // 2 × 1000 + 256 = 2256 descriptors; the extra 256 leave room for the asking connections and the
  // process's other files.
  ASSERT_NO_FATAL_FAILURE(
      RaiseDescriptorLimit(2 * kHeld + 256));  // both ends of every connection are in this process
  std::vector<std::unique_ptr<LoopbackClient>> held;
  for (int i = 0; i < kHeld; ++i) {
    held.push_back(std::make_unique<LoopbackClient>(server_.port(), kBound));
    // Every other held connection sends half a header line, so half stay silent and half are stuck
    // mid-request.
    if (i % 2 == 1) {
      ASSERT_TRUE(held.back()->Send("POST /xml.asp HTTP/1.1\r\nContent-Le"));
    }
  }
  // 4 × 4 = 16 requests, each of which must be answered within kGuard, while all held connections
  // stay open.
  for (std::size_t i = 0; i < 4 * std::size(kNames); ++i) {
    EXPECT_EQ(AskForAName(server_.port(), kNames[i % std::size(kNames)], kGuard), "") << i;
  }
}

TEST(VerificationServer, RequiresACustomerIdentifierAndKnowsItsFaults) {
  EXPECT_THROW(VerificationServer("", FixtureTable::Load(VERIFICATION_SERVER_FIXTURES), 1s),
               std::invalid_argument);
  // Each string is refused: it is empty, unknown, carries a suffix that fault does not take, or
  // differs in letter case.
  for (const char* unknown : {"", "slow", "status-500:x", "Empty-Body"}) {
    EXPECT_FALSE(ParseFault(unknown)) << unknown;
  }
}

}  // namespace
}  // namespace verification_server
