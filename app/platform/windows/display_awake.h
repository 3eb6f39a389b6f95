#pragma once

#include <windows.h>

#include <optional>

namespace nivaro::win {

// While on, the display stays lit and the machine awake (a video playing), until switched off by
// the same thread. Returns the state this thread asked for before, absent when Windows refused.
std::optional<EXECUTION_STATE> setDisplayAwake(bool on);

} // namespace nivaro::win
