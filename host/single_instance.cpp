/*
 * Finds out whether a client already runs for this user and passes it the arguments over a local
 * socket. handOver is the sending side and listen the receiving side; both use the name made by
 * serverName. handOver must come first, because listen removes a name that is already taken and
 * could cut off a running instance.
 */
#include "single_instance.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QLocalSocket>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcInstance, "nivaro.instance")

SingleInstance::SingleInstance(const QString& key, QObject* parent)
    : QObject(parent), m_name(serverName(key)) {
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server.nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
                QDataStream in(socket);
                // The list may arrive in pieces. A failed commit rewinds the socket, so the next
                // readyRead reads the list again from its start.
                in.startTransaction();
                QStringList args;
                in >> args;
                if (!in.commitTransaction())
                    return; // wait for the rest
                // Bound what a local peer can make us process.
                if (args.size() > 16)
                    args = args.mid(0, 16);
                emit argumentsReceived(args);
                // Directly connected receivers have run by now, so their time counts against the
                // sender's timeout.
                socket->write("ok");
                socket->flush();
            });
        }
    });
}

QString SingleInstance::serverName(const QString& key) {
    // Per user: the home folder is part of the name.
    const QByteArray id =
        QCryptographicHash::hash((key + QDir::homePath()).toUtf8(), QCryptographicHash::Sha256).toHex();
    // 7 characters and 16 hex digits give a name of 23, whatever the length of the home path.
    return QStringLiteral("nivaro-") + QString::fromLatin1(id.left(16));
}

// Blocks without an event loop. Each of the three waits has its own timeoutMs, and anything but
// the reply "ok" counts as not handed over.
bool SingleInstance::handOver(const QStringList& arguments, int timeoutMs) {
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    QByteArray block;
    QDataStream out(&block, QIODevice::WriteOnly);
    out << arguments;
    socket.write(block);
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    if (!socket.waitForReadyRead(timeoutMs))
        return false;
    return socket.readAll() == "ok";
}

bool SingleInstance::listen() {
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    if (m_server.listen(m_name))
        return true;
    // A crashed earlier instance may have left its socket behind.
    QLocalServer::removeServer(m_name);
    if (m_server.listen(m_name))
        return true;
    qCWarning(lcInstance) << "single-instance socket unavailable:" << m_server.errorString();
    return false;
}
