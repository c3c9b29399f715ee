// CBC encipherment throughput of clsBlowfish (the whole envelope operation on a text) beside
// OpenSSL's Blowfish CBC on the same data sizes, and the cost of one key schedule in each.

#include <benchmark/benchmark.h>
#include <openssl/blowfish.h>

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

void BM_clsBlowfish_EncryptString(benchmark::State& state) {
  pellumar::clsBlowfish cipher([] { return 0x12345678u; });
  cipher.Key(kKey);
  const std::string data = Data(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(cipher.EncryptString(data, kKey));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_clsBlowfish_EncryptString)->Arg(1024)->Arg(64 * 1024);

void BM_OpenSSL_BF_cbc_encrypt(benchmark::State& state) {
  BF_KEY key;
  BF_set_key(&key, static_cast<int>(sizeof kKey - 1), reinterpret_cast<const unsigned char*>(kKey));
  const std::string data = Data(static_cast<std::size_t>(state.range(0)));
  std::vector<unsigned char> out(data.size());
  for (auto _ : state) {
    unsigned char iv[8] = {};
    BF_cbc_encrypt(reinterpret_cast<const unsigned char*>(data.data()), out.data(),
                   static_cast<long>(data.size()), &key, iv, BF_ENCRYPT);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_OpenSSL_BF_cbc_encrypt)->Arg(1024)->Arg(64 * 1024);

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
  BF_KEY key;
  for (auto _ : state) {
    BF_set_key(&key, static_cast<int>(sizeof kKey - 1),
               reinterpret_cast<const unsigned char*>(kKey));
    benchmark::DoNotOptimize(key);
  }
}
BENCHMARK(BM_OpenSSL_BF_set_key);

}  // namespace
