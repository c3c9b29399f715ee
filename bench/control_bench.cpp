// The whole control per contact, as ACT! hosts it: the real control placed over the ACT!
// stand-in (a contact database file), verifying a batch with automatic update on. Each contact
// is read from ACT!, prepared, sent (its request and placeholder files written), answered at
// once by a canned request, its answer saved, parsed, shown in the panes and written back into
// ACT!. The answers are the verification service stand-in's, made once per distinct request;
// no network is involved. Timer1 is called as its timer would call it.
//
// ControlPerContact: the time of one contact (per_contact, CPU time).
// ControlMemoryOver1000Contacts: how the heap in use grows over a first batch of 1,000 contacts
// (after warm-up batches over the first 10), and the part of that which is the SQLite page cache
// of the ACT! stand-in's database (bounded by SQLite's cache size); then how it grows over a
// second batch of the same 1,000.

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "common/settings.h"
#include "platform/text/ansi.h"
#include "platform/ui/controls/timer.h"
#include "verification-server/fixtures.h"
#include "verification-server/service.h"
#include "view/service/fake_service_request.h"
#include "view/shell/control_test_fixture.h"

namespace pellumar::testing_control {
namespace {

// Contacts the service's fixtures know, with outcomes from fully correct to errors in every
// kind; a database repeats them in turn.
constexpr std::string_view kContacts[][8] = {
    {"Acme", "John A Smith", "100 Main St", "Springfield", "IL", "62701", "USA", "2175550100"},
    {"Oak Partners", "Mary Jones", "200 Oak Ave", "Chicago", "IL", "60601", "USA", "2175550111"},
    {"Elm Dental", "Dr Lee Chan Jr", "400 Elm St", "Decatur", "IL", "62523", "USA", "2175550133"},
    {"Lake Shore", "Heck Darnit", "500 Lake Shore Dr", "Chicago", "IL", "60611", "USA",
     "2175550144"},
};

// The service stand-in's answers, each made once per distinct request.
class Answers {
 public:
  Answers() : fixtures_(verification_server::FixtureTable::Load(VERIFICATION_SERVER_FIXTURES)) {}

  std::string operator()(std::string_view request) {
    auto found = answers_.find(request);
    if (found == answers_.end()) {
      const std::string answer = verification_server::AnswerRequest(
          platform::text::AnsiToUtf8(request), InstallationSettings().CustomerId(), fixtures_);
      found = answers_.emplace(std::string(request), platform::text::Utf8ToAnsi(answer)).first;
    }
    return found->second;
  }

 private:
  verification_server::FixtureTable fixtures_;
  std::map<std::string, std::string, std::less<>> answers_;
};

// ACT! running over a database file of `count` contacts, as the host opens one, with the control
// placed in it as the control's tests place it; batch mode and automatic update on.
class HostedControl : public ControlTest {
 public:
  explicit HostedControl(int count) {
    SetUp();
    act::fixtures::ContactFixture contacts;
    for (int n = 0; n < count; ++n) {
      const auto& c = kContacts[n % std::size(kContacts)];
      contacts.Contact(act::fixtures::BusinessContact(
          std::string(c[0]), std::string(c[1]), std::string(c[2]), std::string(c[3]),
          std::string(c[4]), std::string(c[5]), std::string(c[6]), std::string(c[7])));
    }
    const std::string database = dir_ / "contacts.db";
    contacts.BuildFile(database);
    Start(act::ContactDatabase::Open(database));
    first_record_ = session_->CurrentRecordId();
    requests_.MakeWith(FakeRequests([this](std::string_view, std::string_view request) {
      return FakeAnswer{answers_(request)};
    }));
    Box("txtBatch").SetText("Y");
    Box("txtAutomaticUpdate").SetText("Y");
  }

  // Verifies `count` contacts from the first one as one batch; answers the number verified.
  std::int32_t VerifyBatch(int count) {
    session_->UserGoTo(first_record_);
    Box("txtRecordsNumber").SetText(std::to_string(count));
    const std::int32_t before = session_->CurrentPosition();
    Click("cmdVerify");
    while (control_.IsBusy()) timer1_.Fire();
    return session_->CurrentPosition() - before + 1;
  }

 private:
  void TestBody() override {}

  Answers answers_;
  std::string first_record_;
  ui::Timer& timer1_ = control_.Form().Get<ui::Timer>("Timer1");
};

constexpr int kBatch = 10;

// The control over a database of `kBatch` contacts. The first batch writes the answers' values
// into ACT!, the second sends the requests of those values: afterwards every answer is made.
class ControlPerContact : public benchmark::Fixture {
 public:
  void SetUp(const benchmark::State&) override {
    host_ = std::make_unique<HostedControl>(kBatch);
    for (int warm_up = 0; warm_up < 2; ++warm_up) host_->VerifyBatch(kBatch);
  }
  void TearDown(const benchmark::State&) override { host_.reset(); }

 protected:
  std::unique_ptr<HostedControl> host_;
};

BENCHMARK_DEFINE_F(ControlPerContact, Batch)(benchmark::State& state) {
  std::int64_t verified = 0;
  for (auto _ : state) verified += host_->VerifyBatch(kBatch);
  state.SetItemsProcessed(verified);
  state.counters["per_contact"] = benchmark::Counter(
      static_cast<double>(verified), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK_REGISTER_F(ControlPerContact, Batch)->Unit(benchmark::kMillisecond);
// A fixed number of batches, for counting instructions (callgrind) per contact.
BENCHMARK_REGISTER_F(ControlPerContact, Batch)
    ->Name("ControlPerContact/Batch/instructions")
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

// The heap in use, and the part of it that SQLite holds (the ACT! stand-in's page cache).
struct HeapInUse {
  HeapInUse()
      : total(static_cast<double>(mallinfo2().uordblks)),
        sqlite(static_cast<double>(sqlite3_memory_used())) {}
  double total;
  double sqlite;
};

void BM_ControlMemoryOver1000Contacts(benchmark::State& state) {
  constexpr int kContactCount = 1000;
  for (auto _ : state) {
    HostedControl host(kContactCount);
    for (int warm_up = 0; warm_up < 2; ++warm_up) host.VerifyBatch(kBatch);
    const HeapInUse start;
    const std::int32_t verified = host.VerifyBatch(kContactCount);
    const HeapInUse first;
    host.VerifyBatch(kContactCount);
    const HeapInUse second;
    state.counters["contacts"] = verified;
    state.counters["first_growth_bytes"] = first.total - start.total;
    state.counters["first_act_cache_bytes"] = first.sqlite - start.sqlite;
    state.counters["second_growth_bytes"] = second.total - first.total;
  }
}
BENCHMARK(BM_ControlMemoryOver1000Contacts)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pellumar::testing_control
