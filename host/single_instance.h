#pragma once

#include <QLocalServer>
#include <QObject>
#include <QStringList>

// One client per user: the first start listens on a per-user local socket; a later start hands
// its arguments over and exits.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString& key, QObject* parent = nullptr);

    // True when another instance took the arguments; this process should then exit with 0.
    bool handOver(const QStringList& arguments, int timeoutMs = 1000);
    // Starts listening; false when the socket cannot be created (the client still runs).
    bool listen();

    static QString serverName(const QString& key);

signals:
    void argumentsReceived(const QStringList& arguments);

private:
    QString m_name;
    QLocalServer m_server;
};
