/*
 * Hands failure texts to one process-wide sink, or queues them until a sink is set; nothing here
 * locks that shared state.
 */
#include "base/failure_notices.h"

#include <QLoggingCategory>
#include <utility>

Q_LOGGING_CATEGORY(lcFailureNotices, "nivaro.notices")

namespace nivaro {

namespace {
FailureNotices::Sink& sink() {
    static FailureNotices::Sink the;
    return the;
}
QStringList& waiting() {
    static QStringList texts;
    return texts;
}
} // namespace

void FailureNotices::failure(const QString& text) {
    qCDebug(lcFailureNotices) << "failure shown to the student:" << text;
    if (sink()) {
        sink()(text);
        return;
    }
    QStringList& w = waiting();
    // Removing the text first moves a repeated one to the newest end, so it is dropped last.
    w.removeAll(text);
    w.append(text);
    while (w.size() > maxPending)
        w.removeFirst();
}

void FailureNotices::setSink(Sink s) {
    sink() = std::move(s);
    if (!sink())
        return;
    // The exchange empties the queue before the sink runs, so no text is delivered twice.
    for (const QString& text : std::exchange(waiting(), {}))
        sink()(text);
}

bool FailureNotices::hasSink() {
    return bool(sink());
}

QStringList FailureNotices::pending() {
    return waiting();
}

} // namespace nivaro
