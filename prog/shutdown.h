// The end of the program: END_APP, the only way out, and the refusal of every other one.
#pragma once

#include "common/app_context.h"

namespace kiv::prog {

class FrameUi;

// Asks the open forms first: when one keeps itself open (its question about unsaved work
// answered with Cancel) nothing else happens and the program goes on. Otherwise removes the
// handlers and hot keys, logs the user out, rolls back every transaction of every
// set of open tables and discards their unsaved changes without a question, hides the main
// window, puts the current folder back and closes everything. The caller then ends the
// process. A second call does nothing.
void END_APP(common::AppContext& ctx, FrameUi& ui);

// The answer to closing the main window or the desktop session ending: a beep and the
// refusal, which closes itself after 5 seconds; the program goes on.
void APP_SHUTDOWNEVENT(common::MessagePort& messages, const QString& name);

} // namespace kiv::prog
