#include "display_awake.h"

namespace nivaro::win {

std::optional<EXECUTION_STATE> setDisplayAwake(bool on) {
    // ES_CONTINUOUS makes the request last until it is cleared instead of resetting the idle
    // timers once; clearing is ES_CONTINUOUS alone.
    const EXECUTION_STATE wanted =
        on ? ES_CONTINUOUS | ES_DISPLAY_REQUIRED | ES_SYSTEM_REQUIRED : ES_CONTINUOUS;
    const EXECUTION_STATE before = SetThreadExecutionState(wanted);
    if (before == 0)
        return std::nullopt;
    return before;
}

} // namespace nivaro::win
