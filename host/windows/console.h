#pragma once

namespace nivaro::host {
// Started from a console, output goes to that console; under a debugger without one, a new
// console opens. Does nothing otherwise.
void attachParentConsole();
} // namespace nivaro::host
