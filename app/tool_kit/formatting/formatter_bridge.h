#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace nivaro {

// The filters and conversions as the QML singleton `Formatter`, so that text inputs and cards can
// use them without logic of their own.
class FormatterBridge : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Formatter)
    QML_SINGLETON

public:
    // Not default-constructible on purpose: QML must take the process instance from create().
    explicit FormatterBridge(QObject* parent);

    static FormatterBridge* instance();
    static FormatterBridge* create(QQmlEngine*, QJSEngine*);

    // The text a field keeps after an edit from oldText to newText. `name` is one of
    // "digits" (Persian and Arabic-Indic digits to ASCII), "number" (only 0-9, no length limit),
    // "number:N" (only 0-9, cut to N characters, as for the one-time code "number:5"),
    // "mobileNumber" and "letter". An unknown name keeps newText as it is.
    Q_INVOKABLE QString filter(const QString& name, const QString& oldText, const QString& newText) const;

    Q_INVOKABLE QString charInjector(const QString& text) const;
    Q_INVOKABLE QString priceToText(const QString& text) const;
    Q_INVOKABLE QString byteToText(qint64 bytes) const;
    Q_INVOKABLE QString gregorianToJalali(const QString& text) const;
    Q_INVOKABLE QString jalaliToGregorian(const QString& text) const;
    Q_INVOKABLE bool isMobileNumber(const QString& number) const;
};

} // namespace nivaro
