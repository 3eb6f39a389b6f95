/*
 * Builds a certificate around a fresh key, signs it with that same key, and hands both to Qt by
 * writing them as PEM into memory buffers and parsing the text again. OpenSSL's key, certificate
 * and buffers sit in owning pointers, so an early return at any step releases what exists so far.
 * The checked steps end in the same null pair on failure, which callers can detect with isNull().
 */
#include "test_certificate.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <QRandomGenerator>

#include <memory>

namespace nivaro::test {

namespace {
// The free function is a template argument, so the deleter carries no state, and unique_ptr never
// calls it for a null pointer.
template <typename T, void (*Free)(T*)> struct Deleter {
    void operator()(T* p) const { Free(p); }
};
using PKeyPtr = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY, EVP_PKEY_free>>;
using X509Ptr = std::unique_ptr<X509, Deleter<X509, X509_free>>;
using BioPtr = std::unique_ptr<BIO, Deleter<BIO, BIO_free_all>>;

QByteArray bioBytes(BIO* bio) {
    char* data = nullptr;
    // The returned pointer refers to the BIO's own buffer, so the bytes are copied before the BIO
    // is freed.
    const long size = BIO_get_mem_data(bio, &data);
    return size > 0 ? QByteArray(data, static_cast<qsizetype>(size)) : QByteArray();
}

bool addExtension(X509* cert, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // The certificate is both issuer and subject. The "hash" key identifier is computed from the
    // subject's public key, so that key must be set before extensions are added.
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext)
        return false;
    // X509_add_ext stores a duplicate, so the original is freed whether or not adding worked; -1
    // appends at the end.
    const bool ok = X509_add_ext(cert, ext, -1) == 1;
    X509_EXTENSION_free(ext);
    return ok;
}
TestCertificate failed() {
    return TestCertificate{QSslCertificate(), QSslKey()};
}
} // namespace

TestCertificate makeSelfSignedCertificate(const QString& commonName, int days) {
    PKeyPtr key(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"));
    if (!key)
        return failed();
    X509Ptr cert(X509_new());
    if (!cert)
        return failed();
    // The version field counts from zero: 2 means X.509 v3, the version that allows extensions.
    X509_set_version(cert.get(), 2);
    // A random serial keeps two certificates of one run apart.
    ASN1_INTEGER_set_int64(X509_get_serialNumber(cert.get()),
                           static_cast<int64_t>(QRandomGenerator::global()->bounded(1, 1 << 30)));
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    // Counted from now, not from notBefore: 2 days gives 172800 seconds, a total validity of 49
    // hours.
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), static_cast<long>(days) * 24 * 3600);
    X509_set_pubkey(cert.get(), key.get());
    X509_NAME* name = X509_get_subject_name(cert.get());
    const QByteArray cn = commonName.toUtf8();
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char*>(cn.constData()), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char*>("Nivaro tests"), -1, -1, 0);
    // Copies the subject, so it must come after the entries are added; an equal issuer makes the
    // certificate self-issued.
    X509_set_issuer_name(cert.get(), name);
    if (!addExtension(cert.get(), NID_basic_constraints, "critical,CA:TRUE") ||
        !addExtension(cert.get(), NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost") ||
        !addExtension(cert.get(), NID_subject_key_identifier, "hash"))
        return failed();
    // The signature covers every field above, so nothing may change afterwards. Success returns
    // the signature's length, hence the test for <= 0.
    if (X509_sign(cert.get(), key.get(), EVP_sha256()) <= 0)
        return failed();

    BioPtr certBio(BIO_new(BIO_s_mem()));
    BioPtr keyBio(BIO_new(BIO_s_mem()));
    if (!certBio || !keyBio || PEM_write_bio_X509(certBio.get(), cert.get()) != 1 ||
        PEM_write_bio_PrivateKey(keyBio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1)
        return failed();

    return TestCertificate{QSslCertificate(bioBytes(certBio.get()), QSsl::Pem),
                           QSslKey(bioBytes(keyBio.get()), QSsl::Ec, QSsl::Pem, QSsl::PrivateKey)};
}

} // namespace nivaro::test
