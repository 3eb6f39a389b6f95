/*
 * Encrypts a box's bytes with AES-256-GCM through OpenSSL and turns them back. seal() joins
 * header, nonce, cipher text and tag into one array, and open() cuts that array at the same
 * offsets, so a change of layout has to be made in both. Their failures differ: seal() throws
 * StateError, while open() answers nullopt. No state is kept between calls.
 */
#include "data_providers/hive_db/box_cipher.h"

#include "base/errors.h"

#include <memory>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace nivaro {

namespace {
// open() compares all five bytes, so a file with another last byte is refused before any
// decryption.
constexpr char magic[] = {'N', 'V', 'B', 'X', 1};
constexpr int magicSize = int(sizeof(magic));
constexpr int nonceSize = 12;
constexpr int tagSize = 16;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// Both directions must build exactly the same bytes or the tag will not verify. For the box "app"
// that is 5 + 3 = 8 bytes.
QByteArray associatedData(const QString& boxName) {
    return QByteArray(magic, magicSize) + boxName.toUtf8();
}
} // namespace

QByteArray BoxCipher::seal(const QByteArray& key, const QString& boxName, const QByteArray& plain) {
    if (key.size() != keySize)
        throw StateError(QStringLiteral("box key must be 32 bytes"));
    // Drawn anew for every call: using a nonce twice under one key breaks GCM's secrecy and its
    // authentication.
    QByteArray nonce(nonceSize, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(nonce.data()), nonceSize) != 1)
        throw StateError(QStringLiteral("no secure random numbers for the box nonce"));

    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    const QByteArray aad = associatedData(boxName);
    QByteArray cipherText(plain.size(), '\0');
    QByteArray tag(tagSize, '\0');
    int len = 0;
    int total = 0;
    // The && chain stops at the first failing step, and its order matters: the nonce length is set
    // before the nonce, the associated data (null output) goes in before the text, and the tag
    // exists only after the final call. total saves the count of the update because the final call
    // overwrites len.
    const bool ok =
        ctx && EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, nonceSize, nullptr) == 1 &&
        EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr,
                           reinterpret_cast<const unsigned char*>(key.constData()),
                           reinterpret_cast<const unsigned char*>(nonce.constData())) == 1 &&
        EVP_EncryptUpdate(ctx.get(), nullptr, &len, reinterpret_cast<const unsigned char*>(aad.constData()),
                          int(aad.size())) == 1 &&
        EVP_EncryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(cipherText.data()), &len,
                          reinterpret_cast<const unsigned char*>(plain.constData()),
                          int(plain.size())) == 1 &&
        (total = len, true) &&
        EVP_EncryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(cipherText.data()) + total, &len) ==
            1 &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, tagSize, tag.data()) == 1;
    if (!ok)
        throw StateError(QStringLiteral("box encryption failed"));
    cipherText.resize(total + len);
    return QByteArray(magic, magicSize) + nonce + cipherText + tag;
}

std::optional<QByteArray> BoxCipher::open(const QByteArray& key, const QString& boxName,
                                          const QByteArray& sealed) {
    // The shortest accepted input is 5 + 12 + 16 = 33 bytes, which leaves an empty cipher text;
    // the size check keeps the lengths cut out below from going negative.
    if (key.size() != keySize || sealed.size() < magicSize + nonceSize + tagSize ||
        !sealed.startsWith(QByteArray(magic, magicSize)))
        return std::nullopt;
    const QByteArray nonce = sealed.mid(magicSize, nonceSize);
    const QByteArray cipherText =
        sealed.mid(magicSize + nonceSize, sealed.size() - magicSize - nonceSize - tagSize);
    // Not const, because the OpenSSL control call takes a non-const pointer.
    QByteArray tag = sealed.right(tagSize);
    const QByteArray aad = associatedData(boxName);

    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    QByteArray plain(cipherText.size(), '\0');
    int len = 0;
    int total = 0;
    // The expected tag must be set before the final call, which is the one that compares it. Until
    // then the bytes in plain are unauthenticated.
    const bool ok =
        ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, nonceSize, nullptr) == 1 &&
        EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr,
                           reinterpret_cast<const unsigned char*>(key.constData()),
                           reinterpret_cast<const unsigned char*>(nonce.constData())) == 1 &&
        EVP_DecryptUpdate(ctx.get(), nullptr, &len, reinterpret_cast<const unsigned char*>(aad.constData()),
                          int(aad.size())) == 1 &&
        EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()), &len,
                          reinterpret_cast<const unsigned char*>(cipherText.constData()),
                          int(cipherText.size())) == 1 &&
        (total = len, true) &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, tagSize, tag.data()) == 1 &&
        EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()) + total, &len) == 1;
    // A wrong key, another box name and a changed byte all end here alike, and whatever was
    // decrypted is dropped.
    if (!ok)
        return std::nullopt;
    plain.resize(total + len);
    return plain;
}

} // namespace nivaro
