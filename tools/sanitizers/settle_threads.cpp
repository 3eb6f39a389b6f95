// Linked into every program of the sanitizer tree.
//
// LeakSanitizer's check at exit stops every thread of the process with a tracer, and that tracer
// can crash ("Tracer caught signal 11") on a thread that is ending at the same moment. Qt lets its
// pooled and network threads end while the application object and the library statics go, just
// before that check. This handler is registered while the program starts, before any of those, so
// it runs after them (exit handlers run last-registered first) and before the check, which the
// sanitizer registered earlier still: it waits, briefly, until no other thread is left.
#include <dirent.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

int threadCount() {
    DIR* tasks = ::opendir("/proc/self/task");
    if (!tasks)
        return 1;
    int count = 0;
    while (const dirent* entry = ::readdir(tasks))
        if (entry->d_name[0] != '.')
            ++count;
    ::closedir(tasks);
    return count;
}

void waitForOtherThreadsToEnd() {
    using namespace std::chrono;
    // Threads that live as long as the process (the media backend's) never end: give up soon.
    const auto deadline = steady_clock::now() + milliseconds(1000);
    while (threadCount() > 1 && steady_clock::now() < deadline)
        std::this_thread::sleep_for(milliseconds(5));
}

[[maybe_unused]] const int registered = std::atexit(waitForOtherThreadsToEnd);

} // namespace
