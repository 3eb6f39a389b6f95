#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace nivaro {

// The one way the layers below the interface tell the student that something did not work: a
// file that no application opens, an address no browser takes, a dialog the interface cannot
// show, a video the system cannot play. The notices of the ui kit (SnackBar) take these as error
// notices from the moment they exist; what is reported before then waits and is shown then.
class FailureNotices {
public:
    using Sink = std::function<void(const QString& text)>;

    static void failure(const QString& text);
    // An empty sink makes reports wait again.
    static void setSink(Sink sink);
    static bool hasSink();
    // What waits for the sink; at most `maxPending`, the newest kept, a repeated text once.
    static QStringList pending();
    static constexpr int maxPending = 5;
};

} // namespace nivaro
