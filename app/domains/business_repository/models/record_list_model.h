#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QMetaProperty>
#include <QtQml/qqmlregistration.h>

namespace nivaro {

// Large record lists reach QML through a model, so a catalog answer of thousands of items is
// decoded once and read row by row, never copied into a JavaScript array. Each property of the
// record's gadget is a role (delegates declare `required property string logoPicPath`), and the
// role "record" is the whole gadget.
class RecordListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("State holders create record lists")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return rowCount(); }
    Q_INVOKABLE QVariant get(int row) const; // the record at `row`, undefined outside

    static constexpr int RecordRole = Qt::UserRole;

signals:
    void countChanged();

protected:
    // The row's gadget; a property role is answered from it.
    virtual const void* gadgetAt(int row) const;
    virtual QVariant recordAt(int row) const;
    virtual int size() const;
    virtual const QMetaObject* recordMetaObject() const;
};

// The model of one record kind; T is a Q_GADGET.
template <class T> class RecordList final : public RecordListModel {
public:
    explicit RecordList(QObject* parent = nullptr) : RecordListModel(parent) {}
    RecordList(QList<T> items, QObject* parent = nullptr)
        : RecordListModel(parent), m_items(std::move(items)) {}

    const QList<T>& items() const { return m_items; }
    void reset(QList<T> items) {
        const bool sizeChanged = items.size() != m_items.size();
        beginResetModel();
        m_items = std::move(items);
        endResetModel();
        if (sizeChanged)
            emit countChanged();
    }

protected:
    const void* gadgetAt(int row) const override { return &m_items.at(row); }
    QVariant recordAt(int row) const override { return QVariant::fromValue(m_items.at(row)); }
    int size() const override { return static_cast<int>(m_items.size()); }
    const QMetaObject* recordMetaObject() const override { return &T::staticMetaObject; }

private:
    QList<T> m_items;
};

} // namespace nivaro
