#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace nivaro {

// A checkout this client created and handed to the bank: the two return values it expects back
// and what was bought. `ownerId` is the course or exam group whose access record shows the
// product (0 when unknown).
struct PendingCheckout {
    QString successForce;
    QString errorForce;
    int productId = 0;
    int productTypeId = 0;
    int ownerId = 0;
    qint64 createdMs = 0;
    bool operator==(const PendingCheckout&) const = default;
};

// The checkouts waiting for the bank's return, kept in the encrypted user box so that a return
// that starts the client afresh is still recognised. A return link is only a cue: any program can
// open one, so a result is honoured only for a checkout listed here, and only once.
class PendingCheckouts {
public:
    static constexpr int maxKept = 20;
    // A bank page left open longer than this is not waited for.
    static constexpr qint64 maxAgeMs = qint64(24) * 60 * 60 * 1000;

    enum class Match {
        found,   // a waiting checkout: it is taken out of the list
        used,    // the same return again (already handled): ignore quietly
        unknown, // not created here, expired, or not matching its product
    };
    struct Result {
        Match match = Match::unknown;
        std::optional<PendingCheckout> checkout;
        bool success = false;
    };

    // Remembers a new checkout (the oldest go when more than maxKept wait).
    static void add(const PendingCheckout& checkout);
    // Looks up a return: `paymentRes` and `force` from the link; for a failed payment the link's
    // product must be the checkout's.
    static Result take(bool paymentRes, const QString& force, std::optional<int> productId,
                       std::optional<int> productType, qint64 nowMs);
    static QList<PendingCheckout> waiting();
    static void clear();
};

} // namespace nivaro
