// The About box and the administrator's table browse behind Ctrl+B.
#pragma once

#include "common/app_context.h"

namespace kiv::prog {

class FrameUi;

// The About box; gives true.
bool ABOUT_APP(const common::AppContext& ctx);

// Asks for the administrator password (masked) and, when it is the installation's, opens the
// editable browse of the selected table; otherwise beeps and refuses for 3 seconds.
void ADMINBROWSETABLE(common::AppContext& ctx, FrameUi& ui);

} // namespace kiv::prog
