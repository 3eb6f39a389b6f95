#pragma once

#include "domains/user_repository/user_repository.h"
#include "navigation/context_extentions.h"

#include <QString>
#include <functional>
#include <qcorotask.h>

namespace nivaro {

// Whether a student is signed in and their token, as the screens that also work signed out ask
// for it. State holders take one of these instead of the user repository itself, so their tests
// need no store.
struct StudentToken {
    std::function<bool()> signedIn;
    // The token; fails like UserRepository::readAccessToken when none is usable.
    std::function<QCoro::Task<QString>()> read;

    static StudentToken of(UserRepository* user) {
        if (!user)
            return {};
        // Plain lambdas handing out the repository's own task: a coroutine lambda would keep its
        // captures in the closure, which may be gone before the task ends.
        return {[user] { return user->checkJwtAuth(); }, [user] { return user->readAccessToken(); }};
    }
    static StudentToken ofApp() { return of(ContextExtentions::instance()->userRepo()); }

    bool isSignedIn() const { return signedIn && signedIn(); }
};

// The token while signed in; an empty text (no authorization) otherwise.
inline QCoro::Task<QString> tokenIfSignedIn(StudentToken token) {
    if (!token.isSignedIn() || !token.read)
        co_return QString();
    co_return co_await token.read();
}

} // namespace nivaro
