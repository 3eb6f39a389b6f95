#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <exception>
#include <qcorotask.h>

class QNetworkAccessManager;

namespace nivaro {

// The one place uncaught failures go: failed detached tasks, exceptions that reached the event
// loop, and fatal or critical Qt messages. Reports are written to the console and, when an
// endpoint is configured, posted there; with no endpoint nothing leaves the machine.
class ErrorReporter : public QObject {
    Q_OBJECT
public:
    static ErrorReporter& instance();

    void setEndpoint(const QUrl& endpoint);
    QUrl endpoint() const { return m_endpoint; }

    // Routes Qt's critical and fatal messages here as well as to the previous handler.
    void installMessageHandler();

    void report(const QString& where, const QString& what);
    void report(const QString& where, const std::exception_ptr& failure);

    // Settings of the reporting client; fixed by the product.
    static constexpr double traceSampleRate = 1.0;
    static constexpr const char* diagnosticLevel = "error";

    QStringList recentReports() const { return m_recent; }
    void clearRecent() { m_recent.clear(); }

signals:
    void reported(const QString& where, const QString& what);

private:
    ErrorReporter() = default;
    QUrl m_endpoint;
    QPointer<QNetworkAccessManager> m_net;
    QStringList m_recent;
};

QString describeFailure(const std::exception_ptr& failure);

// Starts a task that nobody awaits; its failure goes to the error reporter instead of vanishing.
void runDetached(QCoro::Task<> task, const QString& what);

} // namespace nivaro
