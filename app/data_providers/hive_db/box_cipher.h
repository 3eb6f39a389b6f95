#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace nivaro {

// The on-disk form of a box: "NVBX", a format byte, a 12-byte nonce, the AES-256-GCM cipher text
// and its 16-byte tag. The header and the box name are authenticated too, so a file renamed to
// another box's name does not open.
class BoxCipher {
public:
    static constexpr int keySize = 32;

    static QByteArray seal(const QByteArray& key, const QString& boxName, const QByteArray& plain);
    // Absent when the key does not match, the file was changed, or it is not a box at all.
    static std::optional<QByteArray> open(const QByteArray& key, const QString& boxName,
                                          const QByteArray& sealed);
};

} // namespace nivaro
