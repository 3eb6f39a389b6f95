#pragma once

#include <QString>
#include <memory>

namespace nivaro {

// Keeps the display from blanking while a video plays: the freedesktop screen-saver inhibit on
// Linux, the thread execution state on Windows. Holders are counted, so two players that play at
// once keep one system request, released when the last one lets go.
class DisplayAwake {
public:
    virtual ~DisplayAwake() = default;
    // Called on the first holder and after the last one has gone.
    virtual void inhibit(const QString& reason) = 0;
    virtual void release() = 0;

    // The process-wide implementation, made for this OS on first use; tests put in their own.
    static DisplayAwake& instance();
    static void setInstance(std::unique_ptr<DisplayAwake> impl);
    // The number of holders now (for tests and the log).
    static int holders();

private:
    friend class DisplayAwakeHold;
    static void acquire(const QString& reason);
    static void releaseOne();
};

// One owner's share of the request; released when set to false or destroyed.
class DisplayAwakeHold {
public:
    explicit DisplayAwakeHold(QString reason) : m_reason(std::move(reason)) {}
    ~DisplayAwakeHold() { set(false); }
    DisplayAwakeHold(const DisplayAwakeHold&) = delete;
    DisplayAwakeHold& operator=(const DisplayAwakeHold&) = delete;

    void set(bool held);
    bool held() const { return m_held; }

private:
    QString m_reason;
    bool m_held = false;
};

std::unique_ptr<DisplayAwake> createNativeDisplayAwake();

} // namespace nivaro
