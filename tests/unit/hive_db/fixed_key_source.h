#pragma once

#include "data_providers/hive_db/box_key_source.h"

#include <QHash>

// A key source in memory: what a keychain would hold, shared between simulated runs.
class MemoryKeySource : public nivaro::BoxKeySource {
public:
    QHash<QString, QString> entries;
    int reads = 0;
    int writes = 0;
    bool unavailable = false;

    QCoro::Task<std::optional<QString>> read(QString name) override {
        ++reads;
        if (unavailable)
            throw Unavailable("test keychain is off");
        if (!entries.contains(name))
            co_return std::nullopt;
        co_return entries.value(name);
    }
    QCoro::Task<> write(QString name, QString value) override {
        ++writes;
        if (unavailable)
            throw Unavailable("test keychain is off");
        entries.insert(name, value);
        co_return;
    }
    QString describe() const override { return QStringLiteral("test key source"); }
};

// One stored key text returned for every name (the writer process and the test share a key).
class AnyNameKeySource : public nivaro::BoxKeySource {
public:
    explicit AnyNameKeySource(QString stored) : m_stored(std::move(stored)) {}
    QCoro::Task<std::optional<QString>> read(QString) override { co_return m_stored; }
    QCoro::Task<> write(QString, QString) override { co_return; }
    QString describe() const override { return QStringLiteral("fixed test key"); }

private:
    QString m_stored;
};
