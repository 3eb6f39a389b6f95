#pragma once

#include "base/errors.h"

#include <optional>

namespace nivaro {

// A slot that may be written exactly once and read only after that.
template <typename T> class AssignedOnce {
public:
    explicit AssignedOnce(const char* name) : m_name(name) {}

    void set(T value) {
        if (m_value)
            throw StateError(
                QStringLiteral("Field '%1' has already been initialized.").arg(QLatin1String(m_name)));
        m_value = std::move(value);
    }
    const T& get() const {
        if (!m_value)
            throw StateError(
                QStringLiteral("Field '%1' has not been initialized.").arg(QLatin1String(m_name)));
        return *m_value;
    }
    bool isSet() const { return m_value.has_value(); }

private:
    const char* m_name;
    std::optional<T> m_value;
};

} // namespace nivaro
