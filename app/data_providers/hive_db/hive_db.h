#pragma once

#include "data_providers/hive_db/box_key_source.h"

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <cmath>
#include <memory>
#include <optional>
#include <qcorotask.h>
#include <type_traits>

namespace nivaro {

// The encrypted key-value store: one AES-256-GCM file per box in "<documents>/Nivaro", typed
// reads and writes by integer key. Reads come from memory; each write updates memory at once
// and replaces the box file atomically a moment later (writes are started in order and not
// awaited). A box that cannot be read is moved aside and started empty; start-up never stops
// on the store.
class HiveDB {
public:
    // Added to each key byte in the stored 32-text form.
    static constexpr int keyOffset = 37;

    // Finds the documents folder and creates "Nivaro" in it. Must finish before openBox.
    static QCoro::Task<> init();
    // Obtains the key (made and stored on first use) and opens the box.
    static QCoro::Task<> openBox(QString name);

    // Absent when nothing or a value of another type is stored. Throws StateError
    // ("<name> box is not openned yet!") when the box is not open.
    template <typename T> static std::optional<T> getValue(const QString& box, int key) {
        return fromJson<T>(getRaw(box, key));
    }
    // Absent is stored as null; keys are never deleted.
    template <typename T> static void setValue(const QString& box, int key, const std::optional<T>& value) {
        setRaw(box, key, value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null));
    }

    static QJsonValue getRaw(const QString& box, int key);
    static void setRaw(const QString& box, int key, const QJsonValue& value);

    static bool isOpen(const QString& box);
    // Whether the box is kept on disk (false when its folder, its key or its file could not be
    // used safely: the box then lives in memory for this run).
    static bool isPersistent(const QString& box);
    static QString directory();
    static QString boxPath(const QString& box);

    // Writes every pending change now (also done when the application quits).
    static void flush();

    // For tests and tools: where the store lives and where its key is kept, and a fresh start
    // as in a new process (pending writes are dropped, not written).
    static void setDirectoryOverride(const QString& directory);
    static void setKeySource(std::shared_ptr<BoxKeySource> source);
    static void resetForTests();

    // The stored form of the key: 32 decimal texts of byte + keyOffset, as a JSON array.
    static QString encodeKey(const QByteArray& key);
    static std::optional<QByteArray> decodeKey(const QString& stored);

private:
    template <typename T> static std::optional<T> fromJson(const QJsonValue& v) {
        if constexpr (std::is_same_v<T, bool>) {
            if (v.isBool())
                return v.toBool();
        } else if constexpr (std::is_same_v<T, int>) {
            const double d = v.toDouble();
            if (v.isDouble() && d == std::floor(d) && std::abs(d) <= 2147483647.0)
                return int(d);
        } else if constexpr (std::is_same_v<T, QString>) {
            if (v.isString())
                return v.toString();
        } else if constexpr (std::is_same_v<T, QJsonObject>) {
            if (v.isObject())
                return v.toObject();
        } else {
            static_assert(!sizeof(T), "boxes hold booleans, integers, texts and maps");
        }
        return std::nullopt;
    }
};

} // namespace nivaro
