#pragma once
// A contact-tab control for the host's tests, served by an in-process server library. It reaches
// ACT! only through late-bound calls, as the real control does:
//   start-up      creates "ACTOLE.APPOBJECT", its contact view, registers for events, shows
//                 the company (field 25) of the current contact in txtCompany; when that is
//                 kAskAtStart, asks in a message box before it goes on
//   events        each one is noted ("14;", "13;", "21;", "11;", "22t;", "22f;"); 11, 13 and 14
//                 show the company again; 22 true unregisters, 22 false lets go of ACT!
//   cmdNext       moves ACT!'s contact view to the next contact
//   cmdSave       writes txtNote into field 45, then the events noted into field 50 and the
//                 ticks of tmrTick (every 500 ms) into field 51
//   cmdWork       makes the control busy (as the host asks it) for the next two ticks
//   txtCompany, txtNote   text boxes

#include "platform/act/fields.h"
#include "platform/com/guid.h"

namespace pellumar::host::test_control {

inline constexpr platform::com::Guid kClsidTestTabControl =
    platform::com::MakeGuid("{3F6E2B1A-7C4D-4E59-A8B0-91D2C5E7F036}");
inline constexpr char kProgIdTestTabControl[] = "PellumarTest.TabControl";

inline constexpr char kAskAtStart[] = "Ask at start";

inline constexpr platform::act::FieldNumber kNoteField = platform::act::field::kLastResults;
inline constexpr platform::act::FieldNumber kEventsField = platform::act::field::kUser1;
inline constexpr platform::act::FieldNumber kTicksField = platform::act::field::kUser1 + 1;

}  // namespace pellumar::host::test_control
