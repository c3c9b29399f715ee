// The verification service stand-in under idle and slow clients and large requests, on 127.0.0.1:
// the time a complete request takes (connecting, sending, the whole answer; on average and the
// slowest) while N other connections are held open, half of them idle and half with half a
// request head sent, with the process's resident memory; and how much the resident memory grows
// over 300 requests of 1 MiB. Then the HTTP request object's requests to the stand-in one after
// another, with connections kept between them and without.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/http/xml_http_request.h"
#include "verification-server/loopback_client.h"
#include "verification-server/verification_server.h"

namespace {

using namespace std::chrono_literals;
using platform::http::XmlHttpRequest;
using verification_server::FixtureTable;
using verification_server::HttpLimits;
using verification_server::kStandInLimits;
using verification_server::VerificationServer;
using verification_server::test_support::LoopbackClient;
using verification_server::test_support::PostRequest;
using verification_server::test_support::StatusOf;

constexpr auto kBound = 30s;

const std::string kNameRequest =
    "<?xml version=\"1.0\"?><RecordSet><CustomerID>123456789</CustomerID><Record>"
    "<CustRecNo></CustRecNo><FullName>John A Smith</FullName><FirstName> </FirstName>"
    "<MiddleName> </MiddleName><LastName> </LastName><NamePrefix></NamePrefix>"
    "<NameSuffix></NameSuffix><Gender></Gender><NameStatusCode></NameStatusCode>"
    "<NameDatabaseDate></NameDatabaseDate></Record></RecordSet>";

// The process's resident memory in MB.
double ResidentMegabytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmRSS:")) return std::stod(line.substr(6)) / 1024;
  }
  return 0;
}

// Raises the soft limit on open descriptors to `count` where it is lower.
void RaiseDescriptorLimit(rlim_t count) {
  rlimit limit{};
  getrlimit(RLIMIT_NOFILE, &limit);
  if (limit.rlim_cur >= count) return;
  if (limit.rlim_max < count) throw std::runtime_error("too few descriptors");
  limit.rlim_cur = count;
  setrlimit(RLIMIT_NOFILE, &limit);
}

std::unique_ptr<VerificationServer> StartedServer(HttpLimits limits = kStandInLimits) {
  auto server = std::make_unique<VerificationServer>(
      "123456789", FixtureTable::Load(VERIFICATION_SERVER_FIXTURES), kBound, limits);
  server->Start();
  return server;
}

// Sends `request` on a connection of its own; the status of the whole answer.
int Ask(std::uint16_t port, const std::string& request) {
  LoopbackClient client(port, kBound);
  if (!client.Send(request)) return 0;
  return StatusOf(client.ReceiveAnswer().value_or(""));
}

void BM_AnswerWhileConnectionsAreHeld(benchmark::State& state) {
  const auto held_count = static_cast<int>(state.range(0));
  RaiseDescriptorLimit(2 * static_cast<rlim_t>(held_count) + 256);
  const auto server = StartedServer();
  std::vector<std::unique_ptr<LoopbackClient>> held;
  for (int i = 0; i < held_count; ++i) {
    held.push_back(std::make_unique<LoopbackClient>(server->port(), kBound));
    if (i % 2 == 1) held.back()->Send("POST /xml.asp HTTP/1.1\r\nContent-Le");
  }
  const std::string request = PostRequest(kNameRequest);
  std::chrono::steady_clock::duration slowest{};
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (Ask(server->port(), request) != 200) {
      state.SkipWithError("not answered");
      break;
    }
    slowest = std::max(slowest, std::chrono::steady_clock::now() - start);
  }
  state.counters["slowest_ms"] = std::chrono::duration<double, std::milli>(slowest).count();
  state.counters["resident_MB"] = ResidentMegabytes();
}
// The held connections stay open for the request time (10 s): each run stays well within it.
BENCHMARK(BM_AnswerWhileConnectionsAreHeld)
    ->Arg(0)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(1.0)
    ->UseRealTime();

void BM_ResidentGrowthOver300RequestsOf1MiB(benchmark::State& state) {
  const std::string request = PostRequest(std::string(1024 * 1024, 'x'));
  for (auto _ : state) {
    const auto server = StartedServer();
    const double before = ResidentMegabytes();
    for (int i = 0; i < 300; ++i) {
      if (Ask(server->port(), request) == 0) {
        state.SkipWithError("not answered");
        return;
      }
    }
    state.counters["resident_growth_MB"] = ResidentMegabytes() - before;
  }
}
BENCHMARK(BM_ResidentGrowthOver300RequestsOf1MiB)->Iterations(1)->Unit(benchmark::kMillisecond);

std::chrono::nanoseconds ProcessCpuTime() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

// Requests one after another, each from a request object of its own as the control makes them,
// with the stand-in keeping its connections (keep_alive:1) or closing each after its answer
// (keep_alive:0): the time of a request, the process's CPU time per request (the caller, the
// transfer thread and the server together) and the connections opened per request.
void BM_RequestObjectOneAfterAnother(benchmark::State& state) {
  const auto server = StartedServer(state.range(0) != 0 ? kStandInLimits : HttpLimits{});
  const auto cpu_start = ProcessCpuTime();
  for (auto _ : state) {
    XmlHttpRequest request;
    request.Open("POST", server->Url(), true);
    request.Send(kNameRequest);
    if (request.WaitForReadyState(XmlHttpRequest::kDone, kBound) != XmlHttpRequest::kDone ||
        request.Status() != 200) {
      state.SkipWithError("not answered");
      return;
    }
  }
  const double requests = static_cast<double>(state.iterations());
  state.counters["cpu_us_per_request"] =
      std::chrono::duration<double, std::micro>(ProcessCpuTime() - cpu_start).count() / requests;
  server->Http().WaitForExchanges(state.iterations(), kBound);
  state.counters["connections_per_request"] =
      static_cast<double>(server->Http().Exchanges().back().request.connection) / requests;
}
BENCHMARK(BM_RequestObjectOneAfterAnother)
    ->ArgName("keep_alive")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

}  // namespace
