#pragma once
// The tag change: rewrites the caption of a label, or the item texts of a combo box or list box,
// in a parsed form-structure document and saves the document.

#include <string>

#include "platform/xml/document.h"
#include "uiml/uiml_state.h"

namespace pellumar::uiml {

// Walks the elements of `document` named `tag_class` and changes the parts whose class word is
// `tag_type` and whose "id" is `tag_name`: a label's first constant value becomes `tag_value`
// whole; a combo box's (list box's) item texts become the pieces of `tag_value` split at ","
// ("|"), item by item as far as both go. Text boxes, tool-tip texts and fields are walked and
// logged without change. Every combo box (list box) part of `tag_type` that the walk meets
// splits the caller's `tag_value`, which so gains one separator at its end each time. Parts are
// told by the fixed class words; the reader words ("content", the item suffixes) come from
// `state`, so before InitMe parts are walked but nothing is changed.
//
// Sets the counts of the boxes, text boxes, combo boxes, list boxes, labels, fields and types to
// 0 and leaves every list of `state` as it was; the summary lines after a box list the working
// lists that the last read left (none under a heading whose list never held an item). Then
// saves the document to `path` and answers the walk log (every LF written as CR LF). When a
// run-time error stops the walk or the save (a document of 32768 elements or more, a new value
// with a control character XML cannot carry, a file that cannot be written), answers the error's
// description and does not write the file.
std::string ApplyTagChange(platform::xml::Document& document, const std::string& tag_class,
                           const std::string& tag_type, const std::string& tag_name,
                           std::string& tag_value, UimlState& state, const std::string& path);

}  // namespace pellumar::uiml
