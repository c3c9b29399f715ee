#pragma once
// What the display tells the control it is part of, as it happens.

namespace pellumar {

class DisplayEvents {
 public:
  // A processed answer is to be written into ACT! (the automatic update is chosen).
  virtual void WriteBackWanted() = 0;
  // A processed answer's result is shown.
  virtual void ResultShown() = 0;
  // Showing a processed answer failed; the run cannot go on.
  virtual void ResultFailed() = 0;

 protected:
  ~DisplayEvents() = default;
};

}  // namespace pellumar
