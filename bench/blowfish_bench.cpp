// CBC encipherment throughput of clsBlowfish (the whole envelope operation on a text) beside
// OpenSSL's Blowfish CBC on the same data sizes, each alone and both in alternating bursts (their
// ratio), and the cost of one key schedule in each.

#include <benchmark/benchmark.h>
#include <openssl/blowfish.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "common/blowfish.h"

namespace {

constexpr char kKey[] = "benchmark key 16";

std::string Data(std::size_t size) {
  std::string data(size, '\0');
  for (std::size_t i = 0; i < size; ++i) data[i] = static_cast<char>(i * 131 + 7);
  return data;
}

pellumar::clsBlowfish KeyedCipher() {
  pellumar::clsBlowfish cipher([] { return 0x12345678u; });
  cipher.Key(kKey);
  return cipher;
}

void BM_clsBlowfish_EncryptString(benchmark::State& state) {
  pellumar::clsBlowfish cipher = KeyedCipher();
  const std::string data = Data(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(cipher.EncryptString(data, kKey));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_clsBlowfish_EncryptString)->Arg(1024)->Arg(64 * 1024);

BF_KEY OpenSslKey() {
  BF_KEY key;
  BF_set_key(&key, static_cast<int>(sizeof kKey - 1), reinterpret_cast<const unsigned char*>(kKey));
  return key;
}

// OpenSSL's CBC from a zero vector over the data, into `out` (of the data's size).
void OpenSslCbc(const BF_KEY& key, const std::string& data, std::vector<unsigned char>& out) {
  unsigned char iv[8] = {};
  BF_cbc_encrypt(reinterpret_cast<const unsigned char*>(data.data()), out.data(),
                 static_cast<long>(data.size()), &key, iv, BF_ENCRYPT);
  benchmark::DoNotOptimize(out.data());
  benchmark::ClobberMemory();
}

void BM_OpenSSL_BF_cbc_encrypt(benchmark::State& state) {
  const BF_KEY key = OpenSslKey();
  const std::string data = Data(static_cast<std::size_t>(state.range(0)));
  std::vector<unsigned char> out(data.size());
  for (auto _ : state) OpenSslCbc(key, data, out);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_OpenSSL_BF_cbc_encrypt)->Arg(1024)->Arg(64 * 1024);

// Both on the same data in alternating bursts, one operation each; the best burst of each gives
// its speed (MiB/s) and the ratio clsBlowfish / OpenSSL. Other programs' load slows some bursts
// of both alike, so it hardly moves the ratio.
void BM_CbcRatio(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  pellumar::clsBlowfish cipher = KeyedCipher();
  const BF_KEY key = OpenSslKey();
  const std::string data = Data(static_cast<std::size_t>(state.range(0)));
  std::vector<unsigned char> out(data.size());
  auto best_cls = Clock::duration::max();
  auto best_openssl = Clock::duration::max();
  for (auto _ : state) {
    const auto start = Clock::now();
    benchmark::DoNotOptimize(cipher.EncryptString(data, kKey));
    const auto middle = Clock::now();
    OpenSslCbc(key, data, out);
    const auto end = Clock::now();
    best_cls = std::min(best_cls, middle - start);
    best_openssl = std::min(best_openssl, end - middle);
  }
  const auto mib_per_second = [&](Clock::duration time) {
    return static_cast<double>(data.size()) / std::chrono::duration<double>(time).count() /
           (1 << 20);
  };
  state.counters["clsBlowfish_MiBps"] = mib_per_second(best_cls);
  state.counters["OpenSSL_MiBps"] = mib_per_second(best_openssl);
  state.counters["ratio"] = mib_per_second(best_cls) / mib_per_second(best_openssl);
}
BENCHMARK(BM_CbcRatio)->Arg(1024)->Arg(64 * 1024);

void BM_clsBlowfish_KeySchedule(benchmark::State& state) {
  pellumar::clsBlowfish cipher([] { return 0u; });
  const char* keys[] = {"first key", "second key"};
  std::size_t turn = 0;
  for (auto _ : state) {
    cipher.Key(keys[turn ^= 1]);  // alternating keys: every setting runs the schedule
    benchmark::DoNotOptimize(cipher.RoundFunction(0));
  }
}
BENCHMARK(BM_clsBlowfish_KeySchedule);

void BM_OpenSSL_BF_set_key(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(OpenSslKey());
}
BENCHMARK(BM_OpenSSL_BF_set_key);

}  // namespace
