#pragma once
// Test helper: how far the process's resident memory peaks during a test, for the guard bounds
// of tests that feed the system hostile input.

#include <cstddef>

namespace testing_support {

class PeakMemoryGrowth {
 public:
  // Starts from the resident memory of now, the peak set back to it.
  PeakMemoryGrowth();
  // Bytes by which the resident memory's peak since construction passes where it started.
  std::size_t Bytes() const;

 private:
  std::size_t start_;
};

}  // namespace testing_support
