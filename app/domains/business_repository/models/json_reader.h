#pragma once

#include "base/errors.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <optional>

namespace nivaro {

// Strict reading of one JSON object on behalf of one record. Every failure throws DecodeError
// naming the record and the key, so a bad answer fails the whole record (and with it its list).
//
// required: present, not null, of the type. default: missing or null gives the fallback, another
// type fails. optional: missing or null gives none, another type fails.
class JsonReader {
public:
    using Key = const char*;

    // `prefix` names the path of a nested object ("TrainingVideoDetail") in failures.
    JsonReader(const QJsonObject& object, const char* record, const char* prefix = nullptr)
        : m_object(object), m_record(record), m_prefix(prefix) {}

    int requiredInt(Key key) const;
    qint64 requiredInt64(Key key) const;
    double requiredReal(Key key) const;
    bool requiredBool(Key key) const;
    QString requiredText(Key key) const;
    QJsonObject requiredObject(Key key) const;
    QJsonArray requiredArray(Key key) const;
    QList<int> requiredIntList(Key key) const;

    std::optional<QString> optionalText(Key key) const;
    std::optional<double> optionalReal(Key key) const;
    std::optional<int> optionalInt(Key key) const;
    std::optional<QJsonObject> optionalObject(Key key) const;

    QString textOr(Key key, const QString& fallback) const;

    // Validated keys: tested for their rule, not held (and not copied out).
    void checkText(Key key) const;
    void checkTextOrNull(Key key) const; // the rule is "default" or "optional"
    void checkInt(Key key) const { (void)requiredInt(key); }
    void checkInt64(Key key) const { (void)requiredInt64(key); }
    void checkBool(Key key) const { (void)requiredBool(key); }
    bool boolOr(Key key, bool fallback) const;

    // The raw value, for the few keys whose rule is not a plain type ("any", integer-or-absent).
    QJsonValue raw(Key key) const { return m_object.value(QLatin1String(key)); }

    template <class R> R requiredRecord(Key key) const { return R::fromMap(requiredObject(key)); }
    template <class R> std::optional<R> optionalRecord(Key key) const {
        const auto object = optionalObject(key);
        if (!object)
            return std::nullopt;
        return R::fromMap(*object);
    }
    template <class R> QList<R> requiredList(Key key) const {
        return requiredList<R>(key, [](const QJsonObject& o) { return R::fromMap(o); });
    }
    template <class R, class Decode> QList<R> requiredList(Key key, Decode decode) const {
        const QJsonArray array = requiredArray(key);
        QList<R> out;
        out.reserve(array.size());
        qsizetype i = 0;
        for (auto it = array.constBegin(); it != array.constEnd(); ++it, ++i) {
            if (!it->isObject())
                fail(key, QStringLiteral("element %1 is not an object").arg(i));
            out.append(decode(it->toObject()));
        }
        return out;
    }

    [[noreturn]] void fail(Key key, const QString& why) const;

    // Whole-number check shared with the plain-array decoders: a JSON number without a fraction,
    // inside [min, max]. Out-of-range values fail instead of being cast.
    static bool wholeNumber(const QJsonValue& value, double min, double max);

private:
    // Lookups go through the object's iterator: the value is read in place, without building a
    // QJsonValue (and its reference count) per key.
    using Slot = QJsonObject::const_iterator;
    Slot find(Key key) const { return m_object.constFind(QLatin1StringView(key)); }
    bool absent(const Slot& slot) const { return slot == m_object.constEnd() || slot->isNull(); }
    Slot present(Key key) const; // fails when missing or null
    int intValue(Key key, const Slot& slot) const;

    const QJsonObject& m_object;
    const char* m_record;
    const char* m_prefix;
};

// A plain JSON array of objects (reference lists, course content lists) decoded element by element;
// a bad element fails the whole list.
template <class R> QList<R> listFromArray(const QJsonArray& array, const char* record) {
    QList<R> out;
    out.reserve(array.size());
    for (qsizetype i = 0; i < array.size(); ++i) {
        const QJsonValue element = array.at(i);
        if (!element.isObject())
            throw DecodeError(QLatin1String(record), QStringLiteral("[%1]").arg(i),
                              QStringLiteral("is not an object"));
        out.append(R::fromMap(element.toObject()));
    }
    return out;
}

// QML sees an absent optional as undefined.
template <class T> QVariant optionalVariant(const std::optional<T>& value) {
    return value ? QVariant::fromValue(*value) : QVariant();
}

// Small nested lists (similar items, meetings, section items) reach QML as arrays of gadgets;
// large top-level lists go through RecordList models instead.
template <class T> QVariantList variantList(const QList<T>& items) {
    QVariantList out;
    out.reserve(items.size());
    for (const T& item : items)
        out.append(QVariant::fromValue(item));
    return out;
}

} // namespace nivaro
