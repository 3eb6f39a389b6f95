#pragma once

#include <QSslCertificate>
#include <QSslKey>
#include <QString>

namespace nivaro::test {

// A throw-away self-signed certificate for local HTTPS servers in tests. It names 127.0.0.1 and
// localhost as subject alternative names, so a client that trusts it (and only such a client)
// passes full verification, host name included.
struct TestCertificate {
    QSslCertificate certificate;
    QSslKey privateKey;
    bool isNull() const { return certificate.isNull() || privateKey.isNull(); }
};

// Made in memory with OpenSSL (P-256 key, valid from an hour ago for `days` days). Returns a null
// pair when OpenSSL fails.
TestCertificate makeSelfSignedCertificate(const QString& commonName = QStringLiteral("127.0.0.1"),
                                          int days = 2);

} // namespace nivaro::test
