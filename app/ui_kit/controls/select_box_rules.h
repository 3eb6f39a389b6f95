#pragma once

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace nivaro {

// What the select box shows and reports. The box keeps no selection of its own: these rules turn
// a tap into the new list handed to the caller, who passes it back as `selected`.
class SelectBoxRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    // Not default-constructible: QML takes the one instance from create().
    explicit SelectBoxRules(QObject* parent);
    static SelectBoxRules* create(QQmlEngine*, QJSEngine*);

    // `items` is a list of {title, value} maps.
    static QString summary(const QVariantList& items, const QVariantList& selected, bool multiSelect,
                           bool allSelected);
    static bool shownSelected(const QVariant& value, const QVariantList& selected, bool multiSelect,
                              bool allSelected);
    static QVariantList tapSelectAll(const QVariantList& items, bool allSelected);
    static QVariantList tapItem(const QVariant& value, const QVariantList& selected, bool multiSelect,
                                bool allSelected);

    Q_INVOKABLE QString summaryText(const QVariantList& items, const QVariantList& selected, bool multiSelect,
                                    bool allSelected, const QString& languageCode) const {
        Q_UNUSED(languageCode) // passed so that bindings re-evaluate on a language switch
        return summary(items, selected, multiSelect, allSelected);
    }
    Q_INVOKABLE bool isShownSelected(const QVariant& value, const QVariantList& selected, bool multiSelect,
                                     bool allSelected) const {
        return shownSelected(value, selected, multiSelect, allSelected);
    }
    Q_INVOKABLE QVariantList selectAllTapped(const QVariantList& items, bool allSelected) const {
        return tapSelectAll(items, allSelected);
    }
    Q_INVOKABLE QVariantList itemTapped(const QVariant& value, const QVariantList& selected, bool multiSelect,
                                        bool allSelected) const {
        return tapItem(value, selected, multiSelect, allSelected);
    }
};

} // namespace nivaro
