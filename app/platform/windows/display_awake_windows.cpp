#include "platform/display_awake.h"

#include <windows.h>

namespace nivaro {

namespace {
// The thread's execution state: the display stays on while the request is held.
class ExecutionStateDisplayAwake final : public DisplayAwake {
public:
    ~ExecutionStateDisplayAwake() override { release(); }
    void inhibit(const QString&) override {
        SetThreadExecutionState(ES_CONTINUOUS | ES_DISPLAY_REQUIRED | ES_SYSTEM_REQUIRED);
    }
    void release() override { SetThreadExecutionState(ES_CONTINUOUS); }
};
} // namespace

std::unique_ptr<DisplayAwake> createNativeDisplayAwake() {
    return std::make_unique<ExecutionStateDisplayAwake>();
}

} // namespace nivaro
