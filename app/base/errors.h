#pragma once

#include <QString>
#include <stdexcept>

namespace nivaro {

// The one failure hierarchy of the client. Failures are thrown and caught inside tasks; they never
// cross a Qt signal or event boundary.
class NivaroError : public std::runtime_error {
public:
    explicit NivaroError(const QString& text) : std::runtime_error(text.toStdString()), m_text(text) {}
    QString text() const { return m_text; }

private:
    QString m_text;
};

// A request that failed on the way: no connection, time-out, TLS, or an HTTP status the service
// answered with. `status` is 0 when no response arrived.
class TransportError : public NivaroError {
public:
    enum class Kind {
        ConnectionError,
        ConnectionTimeout,
        SendTimeout,
        ReceiveTimeout,
        BadCertificate,
        BadResponse,
        Cancel,
        Unknown,
    };
    TransportError(Kind kind, const QString& text, int status = 0, const QByteArray& body = {})
        : NivaroError(text), m_kind(kind), m_status(status), m_body(body) {}
    Kind kind() const { return m_kind; }
    int status() const { return m_status; }
    bool hasResponse() const { return m_status != 0; }
    QByteArray body() const { return m_body; }

private:
    Kind m_kind;
    int m_status;
    QByteArray m_body;
};

// An answer whose shape is not what a record expects; names the record and the key.
class DecodeError : public NivaroError {
public:
    DecodeError(const QString& record, const QString& key, const QString& why = QStringLiteral("missing"))
        : NivaroError(QStringLiteral("%1: key \"%2\" %3").arg(record, key, why)), m_record(record),
          m_key(key) {}
    QString record() const { return m_record; }
    QString key() const { return m_key; }

private:
    QString m_record;
    QString m_key;
};

// A programming error: a value assigned twice, read before it is set, a box used before it opens.
class StateError : public NivaroError {
public:
    using NivaroError::NivaroError;
};

// A failure that carries a plain message, such as "Access Token Expired".
class AppError : public NivaroError {
public:
    using NivaroError::NivaroError;
};

// The service refused a request and the student has already been told why; nobody shows more.
class AnnouncedRefusal : public AppError {
public:
    using AppError::AppError;
};

} // namespace nivaro
