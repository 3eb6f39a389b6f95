#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace nivaro {

// Reference lists: ids arrive as decimal text under "Value".
struct EducationalLevel {
    Q_GADGET
    QML_VALUE_TYPE(educationalLevel)
    Q_PROPERTY(int value MEMBER value CONSTANT)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
public:
    int value = -1; // -1 when the service's text is not a number
    QString text;
    static EducationalLevel fromMap(const QJsonObject& map);
};

struct Lesson {
    Q_GADGET
    QML_VALUE_TYPE(lesson)
    Q_PROPERTY(int value MEMBER value CONSTANT)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
public:
    int value = 0; // a text that is not a number fails the decode
    QString text;
    static Lesson fromMap(const QJsonObject& map);
};

struct Province {
    Q_GADGET
    QML_VALUE_TYPE(province)
    Q_PROPERTY(int value MEMBER value CONSTANT)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
public:
    int value = -1;
    QString text;
    static Province fromMap(const QJsonObject& map);
    bool operator==(const Province&) const = default;
};

struct City {
    Q_GADGET
    QML_VALUE_TYPE(city)
    Q_PROPERTY(int value MEMBER value CONSTANT)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
public:
    int value = -1;
    QString text;
    static City fromMap(const QJsonObject& map);
    bool operator==(const City&) const = default;
};

// The notice attached to locked content and to the dashboard.
struct Modal {
    Q_GADGET
    QML_VALUE_TYPE(modal)
    Q_PROPERTY(int id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString picPath MEMBER picPath CONSTANT)
    Q_PROPERTY(QVariant link READ linkValue CONSTANT)
    Q_PROPERTY(QString buttonTitle MEMBER buttonTitle CONSTANT)
public:
    int id = 0;
    QString title;
    QString picPath;
    std::optional<QString> link;
    QString buttonTitle;
    static Modal fromMap(const QJsonObject& map);
    bool operator==(const Modal&) const = default;
    QVariant linkValue() const;
};

} // namespace nivaro
