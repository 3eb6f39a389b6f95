/*
 * Answers a view's queries about rows and roles through four virtual hooks that a typed subclass
 * overrides, so this code never needs the record type. The hooks defined here describe an empty
 * list.
 */
#include "record_list_model.h"

namespace nivaro {

int RecordListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : size();
}

QVariant RecordListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= size())
        return {};
    if (role == RecordRole)
        return recordAt(index.row());
    const QMetaObject* meta = recordMetaObject();
    if (!meta)
        return {};
    // Undoes the numbering of roleNames(): role RecordRole + 3 reads property 2. Built-in roles
    // such as Qt::DisplayRole lie below RecordRole, come out negative and yield nothing.
    const int property = role - RecordRole - 1;
    if (property < 0 || property >= meta->propertyCount())
        return {};
    return meta->property(property).readOnGadget(gadgetAt(index.row()));
}

QHash<int, QByteArray> RecordListModel::roleNames() const {
    QHash<int, QByteArray> names{{RecordRole, QByteArrayLiteral("record")}};
    if (const QMetaObject* meta = recordMetaObject()) {
        for (int i = 0; i < meta->propertyCount(); ++i)
            names.insert(RecordRole + 1 + i, meta->property(i).name());
    }
    return names;
}

QVariant RecordListModel::get(int row) const {
    if (row < 0 || row >= size())
        return {};
    return recordAt(row);
}

// Never reached through data() on a plain base object, because size() is 0 there.
const void* RecordListModel::gadgetAt(int) const {
    return nullptr;
}
QVariant RecordListModel::recordAt(int) const {
    return {};
}
int RecordListModel::size() const {
    return 0;
}
const QMetaObject* RecordListModel::recordMetaObject() const {
    return nullptr;
}

} // namespace nivaro
