// The player control's state as a test waits for it.
#pragma once

#include "platform/player/PlayerControl.h"

#include <wx/event.h>

namespace qztest {

// The state the event tells, or -1 (not yet told) when the player crashed
// and is started afresh, since the fresh player tells its state again.
inline int PlayerStateOf(const wxCommandEvent& event)
{
    return event.GetInt() == NPlayer::kMovieRestarting ? -1 : event.GetInt();
}

} // namespace qztest
