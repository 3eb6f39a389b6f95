#pragma once

namespace nivaro::win {

enum class ConsoleAttachment { Parent, Created, None };

// Started from a console, output goes to that console; under a debugger without one, a new console
// opens. Streams that were already redirected (to a file or a pipe) stay where they are.
ConsoleAttachment attachParentConsole();

} // namespace nivaro::win
