#pragma once

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

// The JSON fixtures shared by the record and repository tests (fixtures.json). A text "$name"
// stands for the fixture of that name.
namespace nivaro::test {

inline QJsonObject& fixtures() {
    static QJsonObject all;
    return all;
}

// Reads fixtures.json once per test program; false when it cannot be read or is empty.
inline bool loadFixtures() {
    QFile file(QStringLiteral(RECORDS_FIXTURES));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    fixtures() = QJsonDocument::fromJson(file.readAll()).object();
    return !fixtures().isEmpty();
}

// The value with every "$name" replaced by its fixture, at any depth.
inline QJsonValue resolve(const QJsonValue& v) {
    if (v.isString() && v.toString().startsWith(QLatin1Char('$')))
        return resolve(fixtures().value(v.toString().mid(1)));
    if (v.isArray()) {
        QJsonArray out;
        for (const QJsonValue& e : v.toArray())
            out.append(resolve(e));
        return out;
    }
    if (v.isObject()) {
        QJsonObject out;
        const QJsonObject o = v.toObject();
        for (auto it = o.begin(); it != o.end(); ++it)
            out.insert(it.key(), resolve(it.value()));
        return out;
    }
    return v;
}

} // namespace nivaro::test
