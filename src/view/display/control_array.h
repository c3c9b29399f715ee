#pragma once
// A control array of the panel bound once: its elements 0 to N - 1, indexed as the control's
// procedures index them.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/text/runtime_error.h"
#include "platform/ui/form/form.h"

namespace pellumar {

template <typename T, std::size_t N>
class ControlArray {
 public:
  // Binds elements 0 to N - 1 of the form's control array `name` (elements beyond them, shown
  // elsewhere on the panel, stay unbound); run-time error 340 for one that is missing or of
  // another kind.
  ControlArray(const platform::ui::Form& form, std::string_view name) {
    for (std::size_t i = 0; i < N; ++i) elements_[i] = &form.Get<T>(name, static_cast<int>(i));
  }

  // Element `index`; run-time error 340 for one the array does not have.
  T& operator[](int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= N) {
      throw platform::text::RuntimeError(
          340, "Control array element '" + std::to_string(index) + "' doesn't exist");
    }
    return *elements_[static_cast<std::size_t>(index)];
  }

  static constexpr std::size_t size() { return N; }

 private:
  std::array<T*, N> elements_{};
};

}  // namespace pellumar
