// The fail-over decision after a failed exchange, on the servers' flags alone.

#include "view/service/fail_over.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace pellumar {
namespace {

// Two distinct addresses, so the current address can be matched to server 1 or server 2.
constexpr char kUrl1[] = "http://one/xml.asp";
constexpr char kUrl2[] = "http://two/xml.asp";

// The four flags are grouped so one comparison checks them all, and a failure prints the whole
// set.
struct Flags {
  bool usable1;
  bool usable2;
  bool requested1;
  bool requested2;
  bool operator==(const Flags&) const = default;
};

// For example, "within a larger budget" has attempts 3 and attempt 3. Since 3 < 6, it retries and
// the counter becomes 4. kUrl2 fails over to kUrl1, so server 2 becomes unusable and server 1
// becomes requested and usable.
TEST(DecideFailOver, RetriesOnTheOtherServerUntilTwiceTheAttemptsThenGivesUp) {
  // clang-format off
  const struct Case {
    const char* name;
    int attempts;               // the attempts setting
    // The counter as it stands before DecideFailOver is called.
    std::int16_t attempt;       // the attempt that failed
    // An address matching neither URL, including an empty one, is expected to give from and to as
    // 0.
    const char* current;        // the address in use
    Flags before;
    // Expected values in FailOver's field order: retry, from, to.
    FailOver step;              // retry, from, to
    // 1 whenever the budget is used up and the control gives up.
    std::int16_t next_attempt;
    const char* next_current;
    Flags after;
  } cases[] = {
      {"first failure", 1, 1, kUrl1, {true, true, true, false}, {true, 1, 2}, 2, kUrl2,
       {false, true, false, true}},
      {"back on the first, budget used up", 1, 2, kUrl2, {false, true, false, true},
       {false, 2, 1}, 1, kUrl1, {false, false, true, false}},
      {"within a larger budget", 3, 3, kUrl2, {true, true, false, true}, {true, 2, 1}, 4,
       kUrl1, {true, false, true, false}},
      {"the last of a larger budget", 3, 6, kUrl1, {true, true, true, true}, {false, 1, 2}, 1,
       kUrl2, {false, true, false, true}},
      {"a retry makes the other server usable again", 2, 1, kUrl1, {true, false, false, false},
       {true, 1, 2}, 2, kUrl2, {false, true, false, true}},
      {"an address of neither server only counts", 1, 1, "http://other/xml.asp",
       {true, true, true, true}, {true, 0, 0}, 2, "http://other/xml.asp",
       {true, true, false, false}},
      {"and gives up alike", 1, 2, "", {false, true, false, false}, {false, 0, 0}, 1, "",
       {false, true, false, false}},
  };
  // clang-format on
  for (const Case& c : cases) {
    // Labels every failure below with the case's name.
    SCOPED_TRACE(c.name);
    // A fresh ServerState for each case, so no flag carries over between cases.
    ServerState servers;
    servers.mstrURL1 = kUrl1;
    servers.mstrURL2 = kUrl2;
    servers.mstrCurrentURL = c.current;
    servers.mintAttempt = c.attempt;
    servers.mblnServer1Usable = c.before.usable1;
    servers.mblnServer2Usable = c.before.usable2;
    servers.mblnServer1Requested = c.before.requested1;
    servers.mblnServer2Requested = c.before.requested2;

    // Called once per case, as after a single failed exchange.
    const FailOver step = DecideFailOver(servers, c.attempts);

    EXPECT_EQ(step.retry, c.step.retry);
    EXPECT_EQ(step.from, c.step.from);
    EXPECT_EQ(step.to, c.step.to);
    EXPECT_EQ(servers.mintAttempt, c.next_attempt);
    EXPECT_EQ(servers.mstrCurrentURL, c.next_current);
    // The extra parentheses keep the braced Flags initialiser from being split at its commas into
    // separate macro arguments.
    EXPECT_EQ((Flags{servers.mblnServer1Usable, servers.mblnServer2Usable,
                     servers.mblnServer1Requested, servers.mblnServer2Requested}),
              c.after);
  }
}

}  // namespace
}  // namespace pellumar
