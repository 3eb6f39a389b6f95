#pragma once

#include "navigation/student_token.h"

#include <memory>

namespace nivaro::test {

// A student whose sign-in the test switches; the token is a fixed text.
struct FakeStudent {
    std::shared_ptr<bool> signedIn = std::make_shared<bool>(true);
    StudentToken token() const {
        auto flag = signedIn;
        return {[flag] { return *flag; }, []() -> QCoro::Task<QString> { co_return QStringLiteral("tok"); }};
    }
};

} // namespace nivaro::test
