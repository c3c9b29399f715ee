/*
 * Raises the subscript-out-of-range error that GetWord and PutWord throw for a bad offset.
 */
#include "common/module5.h"

#include "platform/text/runtime_error.h"

namespace pellumar::Module5 {

void RaiseWordOutOfRange() {
  throw platform::text::RuntimeError(platform::text::kSubscriptOutOfRange);
}

}  // namespace pellumar::Module5
