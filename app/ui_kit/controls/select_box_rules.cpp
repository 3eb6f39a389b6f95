/*
 * Works out a select box's label, its marked rows and its next selection purely from the
 * arguments, keeping no state between calls. A tap goes through tapItem or tapSelectAll, and the
 * list they return comes back as `selected` for summary and shownSelected to read. `allSelected`
 * is the caller's own flag; it is not checked against the lists here.
 */
#include "ui_kit/controls/select_box_rules.h"

#include "tool_kit/languages/localization.h"

#include <QJSEngine>
#include <QVariantMap>

namespace nivaro {

namespace {
const DictionaryText kSelectItem{QStringLiteral("Select Item"), QStringLiteral("انتخاب گزینه")};
const DictionaryText kAllSelected{QStringLiteral("All Items Selected"),
                                  QStringLiteral("همه گزینه\u200Cها انتخاب شده")};

bool contains(const QVariantList& list, const QVariant& value) {
    for (const QVariant& v : list)
        if (v == value)
            return true;
    return false;
}
} // namespace

SelectBoxRules::SelectBoxRules(QObject* parent) : QObject(parent) {}

SelectBoxRules* SelectBoxRules::create(QQmlEngine*, QJSEngine*) {
    static auto* the = new SelectBoxRules(nullptr);
    // The instance is shared and static, so the QML engine must not delete it.
    QJSEngine::setObjectOwnership(the, QJSEngine::CppOwnership);
    return the;
}

QString SelectBoxRules::summary(const QVariantList& items, const QVariantList& selected, bool multiSelect,
                                bool allSelected) {
    if (selected.isEmpty())
        return kSelectItem.current();
    if (multiSelect && allSelected)
        return kAllSelected.current();
    QStringList titles;
    // Titles follow the order of `items`, not of the taps: with A=1, B=2, C=3 and selected [3, 1]
    // the text is "A - C".
    for (const QVariant& item : items) {
        const QVariantMap map = item.toMap();
        if (contains(selected, map.value(QStringLiteral("value"))))
            titles << map.value(QStringLiteral("title")).toString();
    }
    // Selected values that match no item read like an empty selection.
    if (titles.isEmpty())
        return kSelectItem.current();
    return titles.join(QStringLiteral(" - "));
}

bool SelectBoxRules::shownSelected(const QVariant& value, const QVariantList& selected, bool multiSelect,
                                   bool allSelected) {
    if (multiSelect && allSelected)
        return false;
    return contains(selected, value);
}

QVariantList SelectBoxRules::tapSelectAll(const QVariantList& items, bool allSelected) {
    if (allSelected)
        return {};
    QVariantList out;
    for (const QVariant& item : items)
        out << item.toMap().value(QStringLiteral("value"));
    return out;
}

// Single choice: tapping 2 on [1] gives [2], tapping 2 again gives []. Multiple choice toggles:
// tapping 3 on [1, 2] gives [1, 2, 3], tapping 2 gives [1].
QVariantList SelectBoxRules::tapItem(const QVariant& value, const QVariantList& selected, bool multiSelect,
                                     bool allSelected) {
    if (!multiSelect) {
        if (!selected.isEmpty() && selected.constFirst() == value)
            return {};
        return {value};
    }
    // With everything selected, a tap narrows the selection to that one item instead of removing
    // it.
    if (allSelected)
        return {value};
    QVariantList out = selected;
    if (contains(out, value))
        out.removeAll(value);
    else
        out << value;
    return out;
}

} // namespace nivaro
