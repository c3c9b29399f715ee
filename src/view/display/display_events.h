#pragma once
// What the display tells the control it is part of, as it happens.

#include <string_view>

namespace pellumar {

class DisplayEvents {
 public:
  // A processed answer is to be written into ACT! (the automatic update is chosen).
  virtual void WriteBackWanted() = 0;
  // A processed answer's result is shown.
  virtual void ResultShown() = 0;
  // Showing a processed answer failed; the run cannot go on. `why` tells the user what failed;
  // empty when nothing is to be told.
  virtual void ResultFailed(std::string_view why) = 0;

 protected:
  ~DisplayEvents() = default;
};

}  // namespace pellumar
