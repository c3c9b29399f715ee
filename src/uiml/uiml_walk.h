#pragma once
// The reading of a form-structure (UIML) document: the walk over its elements that classifies
// them into parts by their attribute values, counts them, keeps their values and writes the walk
// log.

#include <string>
#include <string_view>

#include "platform/xml/document.h"
#include "uiml/uiml_state.h"

namespace pellumar::uiml {

// Walks the elements of `document` whose name matches `tag` ("*" for all), in document order,
// and fills the counts and lists of `state` (starting from counts of 0; lists keep what earlier
// parses left where this one stores nothing). Answers the walk log, lines ended by CR LF; when
// the walk ran to its end, every LF of the log is then written as CR LF (so line ends read
// CR CR LF), while a walk ended by the second meta-class word answers it as written. When a
// run-time error stops the walk (a bad item datum, a count overflow, a box summary of a list that
// never held an item), answers the error's description; what was stored until then stays.
std::string ParseUIML(const platform::xml::Document& document, std::string_view tag,
                      UimlState& state);

}  // namespace pellumar::uiml
