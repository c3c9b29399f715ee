#pragma once
// The lists of the status-field and lookup-type choosers.

#include <vector>

#include "platform/com/variant.h"

namespace pellumar {

struct ChooserLists {
  std::vector<platform::com::Variant> mvarStatusFieldNames;
  std::vector<platform::com::Variant> mvarStatusFieldNumbers;
  std::vector<platform::com::Variant> mvarLookupTypeNames;
  std::vector<platform::com::Variant> mvarLookupTypeCodes;
};

}  // namespace pellumar
