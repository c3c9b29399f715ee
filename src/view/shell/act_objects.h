#pragma once
// ACT!'s objects and what the control remembers of ACT!.

#include <memory>
#include <string>

#include "platform/com/dispatch.h"

namespace pellumar {

struct ActObjects {
  std::shared_ptr<platform::com::IDispatch> objApp;
  std::shared_ptr<platform::com::IDispatch> objViews;
  std::shared_ptr<platform::com::IDispatch> objView;  // the contact view
  std::string mstrLastContactID;                      // the contact last shown
  bool mblnUpdating = false;                          // a write-back into ACT! is under way
};

}  // namespace pellumar
