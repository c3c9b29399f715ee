#pragma once
// The presenter's answer to X protocol errors that another client's doing causes: such an error
// is no fault of the process, which goes on. Internal to the presenter.

namespace platform::ui::presenter {

// Installs, once per process, an X error handler that ignores:
// - BadMatch of a focus request for a window unmapped before the display took it;
// - BadWindow of a property or event sent to another client's window (a selection's requestor)
//   that was destroyed meanwhile.
// Every other error goes on to the handler set before.
void TolerateErrorsOfOtherClients();

}  // namespace platform::ui::presenter
