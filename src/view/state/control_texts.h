#pragma once
// Program, user and pane-frame texts shared by the control's procedures. Texts are ANSI byte
// strings.

#include <cstdint>
#include <string>

#include "platform/com/variant.h"

namespace pellumar {

struct ControlTexts {
  std::string mstrCPROJECTPATH;               // start: the program folder, with a trailing "\"
  std::string mstrCPERSONALFOLDER;            // start: the data folder, no trailing "\"
  platform::com::Variant mvarProductVersion;  // start: "PL10", then the version file's value
  std::string mstrCustomerID;                 // start: the customer identifier setting
  std::string mstrQuote;                      // start: one double-quote character
  std::int32_t mlngRegResult = 0;             // result of the last registry call
  std::string mstrRegValue;                   // value of the last registry call
  std::string mstrUserID;                     // start: ACT!'s current user
  std::string mstrTimeOffset;  // start: "_"; hours between My Record's zone and the contact's
  std::string mstrHtmlHead;    // start: "<HTML><HEAD><TITLE></TITLE></HEAD>"
  std::string mstrHtmlTail;    // start: "</BODY></HTML>"
};

}  // namespace pellumar
