#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace nivaro {

// The contact numbers of the information sheets: build settings, read once the host has set them.
class ContactInfo : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString supportPhone READ supportPhone CONSTANT)
    Q_PROPERTY(QString supportMobile READ supportMobile CONSTANT)
public:
    // Not default-constructible: QML takes the process instance from create().
    explicit ContactInfo(QObject* parent);
    static ContactInfo* create(QQmlEngine*, QJSEngine*);

    QString supportPhone() const;
    QString supportMobile() const;
};

} // namespace nivaro
