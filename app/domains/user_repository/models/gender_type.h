#pragma once

namespace nivaro {

// The service exchanges the position: girl 0, boy 1.
enum class GenderType { girl = 0, boy = 1 };

} // namespace nivaro
