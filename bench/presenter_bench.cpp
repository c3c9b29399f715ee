// The window presenter on a virtual X display of its own (Xvfb): the time to present the Pellumar
// panel after a change of one label (the label painted again and sent), after a change of the
// whole panel, and after a pass that changed nothing; and the CPU the windowed pellumar-host
// takes over 10 s of idling with ACT!'s contact view and the panel shown.

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "platform/act/fixtures/contact_fixture.h"
#include "platform/time/clock.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/form/event_loop.h"
#include "platform/ui/form/form.h"
#include "platform/ui/presenter/presenter.h"
#include "support/installed_system.h"
#include "support/run_program.h"
#include "support/xvfb.h"
#include "view/display/panel.h"

namespace {

namespace ui = platform::ui;
using namespace std::chrono_literals;

enum class Change { kLabel, kWhole, kNothing };

// The panel shown in a window; each pass makes the change, then presents it.
void PresentPanel(benchmark::State& state, Change change) {
  testing_support::Xvfb xvfb;
  if (xvfb.Name().empty()) {
    state.SkipWithError(("no X server: " + xvfb.Problem()).c_str());
    return;
  }
  ui::EventLoop loop(platform::time::SystemClock::Instance());
  auto form = std::make_shared<ui::Form>("Pellumar", loop);
  pellumar::Panel panel(*form);
  form->Get<ui::Control>("FrProgress").SetVisible(true);  // as while a request is pending
  form->Show();
  ui::presenter::Presenter presenter(loop, xvfb.Name());
  presenter.Present();
  auto& label = form->Get<ui::Label>("lblTimeOut");
  int seconds = 0;
  for (auto _ : state) {
    if (change == Change::kLabel) {
      label.SetCaption("Time Out: " + std::to_string(++seconds % 30) + " secs");
    } else if (change == Change::kWhole) {
      form->Invalidate();
    }
    presenter.Present();
  }
}

void BM_PresentPanelAfterALabelChanged(benchmark::State& state) {
  PresentPanel(state, Change::kLabel);
}
void BM_PresentPanelAfterAWholeChange(benchmark::State& state) {
  PresentPanel(state, Change::kWhole);
}
void BM_PresentPanelUnchanged(benchmark::State& state) { PresentPanel(state, Change::kNothing); }
BENCHMARK(BM_PresentPanelAfterALabelChanged)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PresentPanelAfterAWholeChange)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PresentPanelUnchanged)->Unit(benchmark::kMillisecond);

// User and system CPU time of a process so far.
std::chrono::duration<double> CpuTime(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string skip;
  for (int field = 3; field < 14; ++field) fields >> skip;  // up to utime, field 14
  long user = 0;
  long system = 0;
  fields >> user >> system;
  return std::chrono::duration<double>(static_cast<double>(user + system) /
                                       static_cast<double>(sysconf(_SC_CLK_TCK)));
}

void BM_IdleWindowedHost(benchmark::State& state) {
  testing_support::Xvfb xvfb;
  if (xvfb.Name().empty()) {
    state.SkipWithError(("no X server: " + xvfb.Problem()).c_str());
    return;
  }
  testing_support::ScopedEnv display("DISPLAY", xvfb.Name());
  testing_support::TempDir dir;
  platform::act::fixtures::ContactFixture()
      .Named("Idle")
      .Contacts(12, "Company")
      .BuildFile(dir / "contacts.db");
  testing_support::InstalledSystem system(testing_support::ThisBuild(), dir / "contacts.db");
  testing_support::XClient client(xvfb.Name());
  testing_support::RunningProgram host(HOST_PROGRAM, {"--db", system.Database(), "--window"});
  while (client.FindWindow("Pellumar") == 0) std::this_thread::sleep_for(50ms);
  std::this_thread::sleep_for(2s);  // start-up's last work done
  for (auto _ : state) {
    const auto before = CpuTime(host.Pid());
    std::this_thread::sleep_for(10s);
    const auto used = CpuTime(host.Pid()) - before;
    state.SetIterationTime(10.0);
    state.counters["cpu_percent_of_a_core"] = 100.0 * used.count() / 10.0;
  }
  client.Close(client.FindWindow("ACT! - Idle"));
  host.Wait();
}
BENCHMARK(BM_IdleWindowedHost)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
