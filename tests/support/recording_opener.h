#pragma once

#include "platform/platform_services.h"

#include <QList>
#include <QUrl>

namespace nivaro::test {

// The system's opener for tests: keeps the addresses it is handed instead of opening a browser.
class RecordingOpener : public SystemOpener {
public:
    explicit RecordingOpener(QList<QUrl>* opened) : m_opened(opened) {}
    bool canOpen(const QUrl&) const override { return true; }
    bool open(const QUrl& url) override {
        m_opened->append(url);
        return true;
    }

private:
    QList<QUrl>* m_opened;
};

} // namespace nivaro::test
