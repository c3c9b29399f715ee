// A batch verification by the Pellumar control against two verification service stand-ins on
// 127.0.0.1: how many Timer1 polls a batch of N contacts takes, the control's own CPU time per
// contact, and the process's (the control, the HTTP transfer thread and the stand-ins together). A
// poll comes one poll period after the one before, or as soon as the answer is in when that is
// sooner, so the polls counted are the poll periods the batch lasts when every answer arrives
// within one period. The control is started as the service tests start it.

#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>
#include <memory>
#include <string>

#include "platform/ui/controls/timer.h"
#include "view/shell/service_test_fixture.h"

namespace pellumar::testing_control {
namespace {

std::chrono::nanoseconds CpuTime(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

// The control showing the first of `contacts` contacts the service knows, batch mode on for all.
class BatchRun : public ServiceTest {
 public:
  explicit BatchRun(int contacts) {
    SetUp();
    act::fixtures::ContactFixture fixture;
    for (int i = 0; i < contacts; ++i) {
      fixture.Contact(act::fixtures::BusinessContact("Acme", "John A Smith", "100 Main St",
                                                     "Springfield", "IL", "62701", "USA",
                                                     "2175550100"));
    }
    Start(fixture);
    Box("txtBatch").SetText("Y");
    Box("txtRecordsNumber").SetText(std::to_string(contacts));
  }

  struct Measures {
    int polls = 0;
    std::chrono::nanoseconds cpu{};          // the control's thread
    std::chrono::nanoseconds process_cpu{};  // every thread
  };

  // Verifies the batch, polling as Timer1 does.
  Measures Verify() {
    Measures measures;
    const auto cpu_start = CpuTime(CLOCK_THREAD_CPUTIME_ID);
    const auto process_cpu_start = CpuTime(CLOCK_PROCESS_CPUTIME_ID);
    Click("cmdVerify");
    ui::Timer& timer1 = control_.Form().Get<ui::Timer>("Timer1");
    const std::chrono::milliseconds period(timer1.Interval());
    while (control_.IsBusy()) {
      WaitForAnswer(period);
      timer1.Fire();
      ++measures.polls;
    }
    measures.cpu = CpuTime(CLOCK_THREAD_CPUTIME_ID) - cpu_start;
    measures.process_cpu = CpuTime(CLOCK_PROCESS_CPUTIME_ID) - process_cpu_start;
    return measures;
  }

 private:
  void TestBody() override {}
};

void BM_BatchVerification(benchmark::State& state) {
  const auto contacts = static_cast<int>(state.range(0));
  double polls = 0;
  double cpu_us = 0;
  double process_cpu_us = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto run = std::make_unique<BatchRun>(contacts);
    if (::testing::Test::HasFailure()) {
      state.SkipWithError("the control could not be started");
      break;
    }
    state.ResumeTiming();
    const BatchRun::Measures measures = run->Verify();
    state.PauseTiming();
    run.reset();
    state.ResumeTiming();
    polls += measures.polls;
    cpu_us += std::chrono::duration<double, std::micro>(measures.cpu).count();
    process_cpu_us += std::chrono::duration<double, std::micro>(measures.process_cpu).count();
  }
  const double batches = static_cast<double>(state.iterations());
  state.counters["polls"] = polls / batches;
  state.counters["polls_per_contact"] = polls / batches / contacts;
  state.counters["control_cpu_us_per_contact"] = cpu_us / batches / contacts;
  state.counters["process_cpu_us_per_contact"] = process_cpu_us / batches / contacts;
}
BENCHMARK(BM_BatchVerification)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace pellumar::testing_control
