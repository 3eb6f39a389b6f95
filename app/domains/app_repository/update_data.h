#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace nivaro {

// A published version as the update manifest announces it.
struct UpdateData {
    Q_GADGET
    QML_VALUE_TYPE(updateData)
    Q_PROPERTY(bool isForce MEMBER isForce CONSTANT)
    Q_PROPERTY(QString latestVersion MEMBER latestVersion CONSTANT)
    Q_PROPERTY(QString winUrl MEMBER winUrl CONSTANT)
public:
    bool isForce = false;
    QString latestVersion;
    QString winUrl;
    bool operator==(const UpdateData&) const = default;
};

} // namespace nivaro
