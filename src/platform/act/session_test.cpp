/*
 * Tests the contact session behind the automation objects, driving it either by operation number
 * through Invoke or through Session's own methods, and compares results and recorded events.
 * SessionTest starts one session on four contacts and wraps it in an Application, a contact view
 * and an EventControl that feeds a RecordingSink. The session's current contact and lookup persist
 * between steps, so each table of steps or cases must run in its written order. One test runs the
 * session on a real SQLite file, using a second connection and an exclusive lock to show when a
 * contact's fields are read.
 */
#include "platform/act/session.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/act/automation.h"
#include "platform/act/errors.h"
#include "platform/act/event_control.h"
#include "platform/act/fixtures/contact_fixture.h"
#include "support/runtime_errors.h"
#include "support/temp_dir.h"

namespace platform::act {
namespace {

using com::Variant;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Writes every event down as "number:argument"; a hook may act inside a handler.
class RecordingSink : public EventSink {
 public:
  // Each handler prefixes the event's number, so sink lists compare as plain strings;
  // ContactChanged("C000002"), for example, records "13:C000002".
  void ViewChanged(const std::string& view) override { Note("11:" + view); }
  void ContactChanged(const std::string& id) override { Note("13:" + id); }
  void PositionChanged(const std::string& id) override { Note("14:" + id); }
  void RecordChanged() override { Note("21"); }
  void AppClosing(bool flag) override { Note(flag ? "22:true" : "22:false"); }

  // Tests clear this before each case and compare it whole, so it holds only the events of one
  // change.
  std::vector<std::string> events;
  // Optional; when set it runs on every event after that event is recorded, and it may call back
  // into the session.
  std::function<void(const std::string&)> hook;

 private:
  // Recording before running the hook means that events raised from inside the hook land after the
  // event that caused them, which gives the nested order checked in
  // EventsArriveAfterTheChangeAndNestWhenAHandlerWrites.
  void Note(const std::string& event) {
    events.push_back(event);
    if (hook) hook(event);
  }
};

using testing_support::ErrorOf;

// Alpha, Beta, Gamma, Delta with status records in User10 (field 59).
fixtures::ContactFixture FourContacts() {
  // The tests show the contacts get the ids C000001 to C000004 in the order they are added here.
  fixtures::ContactFixture fixture;
  fixture.Named("Sales").User("Pat Quill");
  // The statuses hold "_" and "%" to show that lookups take them literally, and "ac" against "AC"
  // to show that matching ignores case.
  for (const auto& [company, status] : {std::pair{"Alpha", "AC|AC|NC|_|"},
                                        {"Beta", "A_|x"},
                                        {"Gamma", "A%|x"},
                                        {"Delta", "ac|lower"}}) {
    fixture.Contact({{field::kCompany, company}, {field::kUser10, status}});
  }
  return fixture;
}

// Members start in declaration order, and every later member needs session_, so session_ must stay
// first.
class SessionTest : public ::testing::Test {
 protected:
  std::shared_ptr<Session> session_ = FourContacts().Start();
  Application app_{session_};
  // Creates the view with the same arguments that operation 1202 on Views takes in
  // ApplicationAndViewsOperationsByNumber.
  std::shared_ptr<ContactView> view_ = app_.GetViews()->Create(1, "CV");
  RecordingSink sink_;
  // The control starts unregistered; tests call Register(0), which returns 1, before they expect
  // any events.
  std::shared_ptr<EventControl> events_ = EventControl::Create(session_, sink_);
};

TEST_F(SessionTest, ContactViewOperationsByNumber) {
  const Variant kEmpty;
  // One call on the view: an error other than zero means the call must fail with that code, and
  // the result is not checked.
  const struct {
    com::DispId op;
    std::vector<Variant> args;
    Variant result;
    long error = 0;
  } steps[] = {
      {1305, {}, std::int32_t{4}},
      {1345, {}, std::int32_t{1}},
      {1306, {}, std::string("C000001")},
      {1315, {std::int32_t{25}}, std::string("Alpha")},
      {1315, {std::int16_t{45}}, std::string("")},  // never set
      // next to the end: the last contact stays and the end-of-list mark is set
      {1303, {}, kEmpty},
      {1345, {}, std::int32_t{2}},
      {1303, {}, kEmpty},
      {1303, {}, kEmpty},
      {1307, {}, false},
      {1303, {}, kEmpty},
      {1345, {}, std::int32_t{4}},
      {1307, {}, true},
      {1301, {}, kEmpty},
      {1345, {}, std::int32_t{1}},
      {1307, {}, false},
      // previous on the first stays; last and previous from there
      {1304, {}, kEmpty},
      {1345, {}, std::int32_t{1}},
      {1302, {}, kEmpty},
      {1345, {}, std::int32_t{4}},
      {1304, {}, kEmpty},
      {1345, {}, std::int32_t{3}},
      {1301, {}, kEmpty},
      // lookups by field value match literally: "_" and "%" are plain characters
      {1311, {}, kEmpty},
      {1340, {std::int32_t{59}, std::string("A_|"), true}, kEmpty},
      {1305, {}, std::int32_t{1}},
      {1315, {59.0}, std::string("A_|x")},
      {1311, {}, kEmpty},
      {1340, {std::int32_t{59}, std::string("A%|"), true}, kEmpty},
      {1305, {}, std::int32_t{1}},
      {1315, {std::int32_t{25}}, std::string("Gamma")},
      // no match keeps the lookup and the current contact
      {1340, {std::int32_t{59}, std::string("A#|"), true}, kEmpty},
      {1305, {}, std::int32_t{1}},
      {1315, {std::int32_t{25}}, std::string("Gamma")},
      // resetting restores every contact and keeps the current one
      {1311, {}, kEmpty},
      {1305, {}, std::int32_t{4}},
      {1345, {}, std::int32_t{3}},
      // matching ignores case; the first match becomes current
      {1340, {std::string("59"), std::string("AC|"), true}, kEmpty},
      {1305, {}, std::int32_t{2}},
      {1315, {std::int32_t{25}}, std::string("Alpha")},
      {1303, {}, kEmpty},
      {1315, {std::int32_t{25}}, std::string("Delta")},
      {1345, {}, std::int32_t{2}},
      // a lookup within the current lookup
      {1340, {std::int32_t{25}, std::string("a"), false}, kEmpty},
      {1305, {}, std::int32_t{1}},
      {1315, {std::int32_t{25}}, std::string("Alpha")},
      // going to a record outside the lookup fails and moves nothing
      {1314, {std::string("C000002")}, kEmpty, kActFailure},
      {1311, {}, kEmpty},
      {1314, {std::string("C000002")}, kEmpty},
      {1345, {}, std::int32_t{2}},
      {1316, {std::int32_t{35}, std::string("(555) 010-0199")}, kEmpty},
      {1315, {std::int32_t{35}}, std::string("(555) 010-0199")},
      {1316, {std::int32_t{999}, std::string("x")}, kEmpty, kActFailure},
      {1315, {}, kEmpty, kWrongArgumentCount},
      {1315, {std::string("Company")}, kEmpty, platform::text::kTypeMismatch},
      {1399, {}, kEmpty, kUnknownOperation},
  };
  // Counting from 1 lets SCOPED_TRACE name the failing step and its operation.
  int n = 0;
  for (const auto& step : steps) {
    SCOPED_TRACE("step " + std::to_string(++n) + ": operation " + std::to_string(step.op));
    // Every step runs on the same view, so a failing step must leave the state as it was; the step
    // that succeeds with C000002 only works after the reset before it.
    if (step.error != 0) {
      EXPECT_EQ(ErrorOf([&] { view_->Invoke(step.op, step.args); }), step.error);
    } else {
      EXPECT_EQ(view_->Invoke(step.op, step.args), step.result);
    }
  }
}

// Walks from the application to Views and then to a view, entirely by number: Views operation 1202
// with 1 creates a view that sees all four contacts, and with 2 it fails with kActFailure.
TEST_F(SessionTest, ApplicationAndViewsOperationsByNumber) {
  EXPECT_EQ(app_.Invoke(4, {}), Variant(true));
  EXPECT_EQ(app_.Invoke(8, {}), Variant(std::string("Sales")));
  EXPECT_EQ(app_.Invoke(35, {}), Variant(std::string("Pat Quill")));
  // std::get throws if operation 20 returns anything other than a dispatch pointer, which fails
  // the test.
  auto views = std::get<std::shared_ptr<com::IDispatch>>(app_.Invoke(20, {}));
  ASSERT_NE(std::dynamic_pointer_cast<Views>(views), nullptr);
  const Variant create_args[] = {std::int16_t{1}, std::string("CV")};
  auto view = std::get<std::shared_ptr<com::IDispatch>>(views->Invoke(1202, create_args));
  EXPECT_EQ(view->Invoke(1305, {}), Variant(std::int32_t{4}));
  const Variant group_args[] = {std::int16_t{2}, std::string("GV")};
  EXPECT_EQ(ErrorOf([&] { views->Invoke(1202, group_args); }), kActFailure);
  // Operation 28 returns an empty Variant, and the session's DetachCount becomes 1.
  EXPECT_EQ(app_.Invoke(28, {}), Variant());
  EXPECT_EQ(session_->DetachCount(), 1);
  EXPECT_EQ(ErrorOf([&] { app_.Invoke(99, {}); }), kUnknownOperation);
}

// A second ContactDatabase on the same file stands in for another program, so that writes made
// outside the session can be observed.
TEST(SessionOnFileTest, ReadsOfOneContactComeFromOneReadOfIt) {
  testing_support::TempDir dir;
  const std::string path = dir / "contacts.db";
  FourContacts().BuildFile(path);
  auto session = Session::Start(ContactDatabase::Open(path));
  auto other = ContactDatabase::Open(path);  // another program on the same file
  const ContactKey alpha = *other.FindRecord("C000001");

  // This first read loads Alpha; the two writes by the other program that follow come after that
  // load.
  EXPECT_EQ(session->ReadField(field::kCompany), "Alpha");
  other.WriteField(alpha, field::kCity, "Oslo");
  other.WriteField(alpha, field::kCompany, "Alpha Two");
  {
    // While the other program holds the file's exclusive lock, the contact still reads at once,
    // as it was when its first field was read.
    sqlite3* locker = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &locker), SQLITE_OK);
    // Under SQLite, BEGIN EXCLUSIVE blocks other connections from reading, so the reads below can
    // only succeed if they come from the contact as loaded: City is still empty and Company is
    // still "Alpha".
    ASSERT_EQ(sqlite3_exec(locker, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(session->ReadField(field::kCity), "");
    EXPECT_EQ(session->ReadField(field::kCompany), "Alpha");
    EXPECT_EQ(session->CurrentRecordId(), "C000001");
    // An unknown field number still fails with kActFailure even when it is served from memory.
    EXPECT_EQ(ErrorOf([&] { session->ReadField(999); }), kActFailure);
    // The exclusive transaction wrote nothing, so closing with it open leaves the file as it was.
    sqlite3_close(locker);  // rolls back
  }
  // The move reloads the contact, which now shows both of the other program's writes.
  session->GoToRecord("C000001");  // a move, even onto the current contact, reads it anew
  EXPECT_EQ(session->ReadField(field::kCity), "Oslo");
  EXPECT_EQ(session->ReadField(field::kCompany), "Alpha Two");

  // The write reaches the file straight away, as the other connection's read shows, but the zip
  // that the other program writes next stays unseen ("") until a move away and back reloads Alpha.
  session->WriteField(field::kCity, "Bergen");  // stored at once, and read back as written
  other.WriteField(alpha, field::kZip, "0150");
  EXPECT_EQ(other.ReadField(alpha, field::kCity), "Bergen");
  EXPECT_EQ(session->ReadField(field::kCity), "Bergen");
  EXPECT_EQ(session->ReadField(field::kZip), "");
  session->GoToNext();
  EXPECT_EQ(session->ReadField(field::kCompany), "Beta");
  session->GoToPrevious();
  EXPECT_EQ(session->ReadField(field::kZip), "0150");
  EXPECT_EQ(session->ReadField(field::kCity), "Bergen");
}

// Starting with std::nullopt gives a session with no database: IsDatabaseOpen reports false and
// GetOpenDBName fails.
TEST(SessionWithoutDatabaseTest, ReportsNoOpenDatabase) {
  Application app(Session::Start(std::nullopt));
  EXPECT_FALSE(app.IsDatabaseOpen());
  EXPECT_EQ(ErrorOf([&] { app.GetOpenDBName(); }), kActFailure);
}

// On an empty list the position is 0, the id is empty and end-of-list is set. Moves do nothing and
// raise no error, while reading or writing a field fails with kActFailure.
TEST(SessionEmptyLookupTest, HasNoCurrentContact) {
  auto session = fixtures::ContactFixture().Start();
  EXPECT_EQ(session->RecordCount(), 0);
  EXPECT_EQ(session->CurrentPosition(), 0);
  EXPECT_EQ(session->CurrentRecordId(), "");
  EXPECT_TRUE(session->IsEndOfList());
  session->GoToNext();
  session->GoToFirst();
  EXPECT_EQ(ErrorOf([&] { session->ReadField(field::kCompany); }), kActFailure);
  EXPECT_EQ(ErrorOf([&] { session->WriteField(field::kCompany, "x"); }), kActFailure);
}

// The cases share one session and run in order. User moves raise 14 and then 13, while the
// control's GoTo moves raise only 14. No event is raised when the current contact stays where it
// is, a field write raises 21 even when it repeats the same value, and a lookup raises 14 only
// when it changes the current contact.
TEST_F(SessionTest, EachChangeRaisesItsEvents) {
  ASSERT_EQ(events_->Register(0), 1);
  const struct {
    const char* what;
    std::function<void(Session&)> change;
    std::vector<std::string> events;
  } cases[] = {
      {"user next", [](Session& s) { s.UserNext(); }, {"14:C000002", "13:C000002"}},
      {"user previous", [](Session& s) { s.UserPrevious(); }, {"14:C000001", "13:C000001"}},
      {"previous on the first", [](Session& s) { s.UserPrevious(); }, {}},
      {"user go to", [](Session& s) { s.UserGoTo("C000004"); }, {"14:C000004", "13:C000004"}},
      {"next on the last", [](Session& s) { s.UserNext(); }, {}},
      {"control's first", [](Session& s) { s.GoToFirst(); }, {"14:C000001"}},
      {"control's next", [](Session& s) { s.GoToNext(); }, {"14:C000002"}},
      {"go to the current", [](Session& s) { s.GoToRecord("C000002"); }, {}},
      {"field write", [](Session& s) { s.WriteField(field::kCity, "Oslo"); }, {"21"}},
      {"same value again", [](Session& s) { s.WriteField(field::kCity, "Oslo"); }, {"21"}},
      {"lookup moving", [](Session& s) { s.Lookup(field::kCompany, "del", true); }, {"14:C000004"}},
      {"lookup without match", [](Session& s) { s.Lookup(field::kCompany, "zz", true); }, {}},
      {"reset keeping the contact", [](Session& s) { s.ResetLookup(); }, {}},
      {"view switch", [](Session& s) { s.UserSwitchView("Groups"); }, {"11:Groups"}},
      {"user first", [](Session& s) { s.UserFirst(); }, {"14:C000001", "13:C000001"}},
      {"user last", [](Session& s) { s.UserLast(); }, {"14:C000004", "13:C000004"}},
      {"user last again", [](Session& s) { s.UserLast(); }, {}},
      {"user lookup moving",
       [](Session& s) { EXPECT_TRUE(s.UserLookup(field::kCompany, "GAM")); },
       {"14:C000003", "13:C000003"}},
      {"user lookup without match",
       [](Session& s) { EXPECT_FALSE(s.UserLookup(field::kCompany, "zz")); },
       {}},
      {"user shows all, keeping the contact", [](Session& s) { s.UserShowAll(); }, {}},
  };
  // Clearing before each change means every expectation covers only the events of that change.
  for (const auto& c : cases) {
    sink_.events.clear();
    c.change(*session_);
    EXPECT_EQ(sink_.events, c.events) << c.what;
  }
  // UserShowAll in the last case brings back all four contacts and keeps Gamma, the contact found
  // by "GAM", at position 3.
  EXPECT_EQ(session_->RecordCount(), 4) << "all contacts again";
  EXPECT_EQ(session_->CurrentPosition(), 3);
}

// The window callback runs before the events of a move, and whenever a lookup is made or reset; a
// lookup without a match or a move onto the current contact does not call it, and neither does a
// field write.
TEST_F(SessionTest, ActsWindowSeesEveryMoveAndNewLookupBeforeTheirEvents) {
  ASSERT_EQ(events_->Register(0), 1);
  // The callback records the position and count as they are when it runs; after the lookup for
  // "alpha", for example, that is "window 1 of 1".
  session_->SetLookupWindow([this] {
    sink_.events.push_back("window " + std::to_string(session_->CurrentPosition()) + " of " +
                           std::to_string(session_->RecordCount()));
  });
  const struct {
    const char* what;
    std::function<void(Session&)> change;
    std::vector<std::string> seen;
  } cases[] = {
      {"lookup keeping the contact",
       [](Session& s) { s.Lookup(field::kCompany, "alpha", true); },
       {"window 1 of 1"}},
      {"reset keeping the contact", [](Session& s) { s.ResetLookup(); }, {"window 1 of 4"}},
      {"user next",
       [](Session& s) { s.UserNext(); },
       {"window 2 of 4", "14:C000002", "13:C000002"}},
      {"go to the current", [](Session& s) { s.GoToRecord("C000002"); }, {}},
      {"control's last", [](Session& s) { s.GoToLast(); }, {"window 4 of 4", "14:C000004"}},
      {"next on the last", [](Session& s) { s.GoToNext(); }, {}},
      {"lookup without match", [](Session& s) { s.Lookup(field::kCompany, "zz", true); }, {}},
      {"user lookup moving",
       [](Session& s) { s.UserLookup(field::kCompany, "b"); },
       {"window 1 of 1", "14:C000002", "13:C000002"}},
      {"user shows all", [](Session& s) { s.UserShowAll(); }, {"window 2 of 4"}},
      {"field write", [](Session& s) { s.WriteField(field::kCity, "Oslo"); }, {"21"}},
  };
  for (const auto& c : cases) {
    sink_.events.clear();
    c.change(*session_);
    EXPECT_EQ(sink_.events, c.seen) << c.what;
  }
  // An empty function removes the callback, so the final move raises its events alone.
  session_->SetLookupWindow({});
  sink_.events.clear();
  session_->UserFirst();
  EXPECT_THAT(sink_.events, ElementsAre("14:C000001", "13:C000001")) << "no window any more";
}

// The hook sees the new current contact already in place when 14 arrives. Its write raises 21,
// which is recorded and handled inside that handler, before 13 is delivered.
TEST_F(SessionTest, EventsArriveAfterTheChangeAndNestWhenAHandlerWrites) {
  ASSERT_EQ(events_->Register(0), 1);
  std::vector<std::string> seen;
  sink_.hook = [&](const std::string& event) {
    if (event.starts_with("14:")) {
      seen.push_back("current " + session_->CurrentRecordId());
      session_->WriteField(field::kUser10, "AC|written in the handler");
    } else if (event == "21") {
      seen.push_back("value " + session_->ReadField(field::kUser10));
    }
  };
  session_->UserNext();
  EXPECT_THAT(sink_.events, ElementsAre("14:C000002", "21", "13:C000002"));
  EXPECT_THAT(seen, ElementsAre("current C000002", "value AC|written in the handler"));
}

// Runs once for each flag value, each time on a fresh session whose registration is forced to
// fail. Operation 1 then returns 0, operation 3 returns the flag that was passed in, and neither a
// move nor Close delivers anything.
TEST_F(SessionTest, RefusedRegistrationDeliversNothing) {
  for (const bool running : {false, true}) {
    auto session = FourContacts().Start();
    session->ForceRegistrationFailure(running);
    RecordingSink sink;
    auto control = EventControl::Create(session, sink);
    const Variant zero[] = {std::int32_t{0}};
    EXPECT_EQ(control->Invoke(1, zero), Variant(std::int32_t{0}));
    EXPECT_EQ(control->Invoke(3, {}), Variant(running));
    session->UserNext();
    session->Close();
    EXPECT_THAT(sink.events, IsEmpty());
  }
}

// Registering twice through operation 1 returns 1 both times, yet each event arrives only once.
// The control that registered and then unregistered hears nothing, not even the closing. events_
// calls operation 2 inside its 22:true handler and still receives 22:false, where operation 28
// runs without raising DetachCount above 1.
TEST_F(SessionTest, UnregisteredControlsStillHearTheClosingUnderWay) {
  RecordingSink other;
  auto other_control = EventControl::Create(session_, other);
  const Variant zero[] = {std::int32_t{0}};
  ASSERT_EQ(events_->Invoke(1, zero), Variant(std::int32_t{1}));
  ASSERT_EQ(events_->Invoke(1, zero), Variant(std::int32_t{1}));  // registering twice: once
  ASSERT_EQ(other_control->Register(0), 1);
  other_control->Unregister();
  session_->UserSwitchView("Groups");
  sink_.hook = [&](const std::string& event) {
    if (event == "22:true") events_->Invoke(2, {});
    if (event == "22:false") app_.Invoke(28, {});
  };
  session_->Close();
  EXPECT_THAT(sink_.events, ElementsAre("11:Groups", "22:true", "22:false"));
  EXPECT_THAT(other.events, IsEmpty());
  EXPECT_EQ(session_->DetachCount(), 1);
}

// The control and its sink are destroyed while still registered, so the later move must reach only
// events_ and must not touch the destroyed sink.
TEST_F(SessionTest, DroppedEventControlsAreForgotten) {
  {
    RecordingSink gone;
    auto control = EventControl::Create(session_, gone);
    ASSERT_EQ(control->Register(0), 1);
  }
  ASSERT_EQ(events_->Register(0), 1);
  session_->UserNext();
  EXPECT_THAT(sink_.events, ElementsAre("14:C000002", "13:C000002"));
}

// Views is fetched before Close because operation 20 fails afterwards. After closing, every listed
// operation on every object fails with kDisconnected, and so do UserNext and a second Close.
TEST_F(SessionTest, EveryCallFailsAfterClosing) {
  auto views = app_.GetViews();
  session_->Close();
  const std::vector<Variant> none;
  const struct {
    com::IDispatch* object;
    com::DispId op;
    std::vector<Variant> args;
  } calls[] = {
      {&app_, 4, none},
      {&app_, 8, none},
      {&app_, 20, none},
      {&app_, 28, none},
      {&app_, 35, none},
      {views.get(), 1202, {std::int16_t{1}, std::string("CV")}},
      {view_.get(), 1301, none},
      {view_.get(), 1302, none},
      {view_.get(), 1303, none},
      {view_.get(), 1304, none},
      {view_.get(), 1305, none},
      {view_.get(), 1306, none},
      {view_.get(), 1307, none},
      {view_.get(), 1311, none},
      {view_.get(), 1314, {std::string("C000001")}},
      {view_.get(), 1315, {std::int32_t{25}}},
      {view_.get(), 1316, {std::int32_t{25}, std::string("x")}},
      {view_.get(), 1340, {std::int32_t{25}, std::string("A"), true}},
      {view_.get(), 1345, none},
      {events_.get(), 1, {std::int32_t{0}}},
      {events_.get(), 2, none},
      {events_.get(), 3, none},
  };
  for (const auto& call : calls) {
    EXPECT_EQ(ErrorOf([&] { call.object->Invoke(call.op, call.args); }), kDisconnected)
        << "operation " << call.op;
  }
  EXPECT_EQ(ErrorOf([&] { session_->UserNext(); }), kDisconnected);
  EXPECT_EQ(ErrorOf([&] { session_->Close(); }), kDisconnected);
}

}  // namespace
}  // namespace platform::act
