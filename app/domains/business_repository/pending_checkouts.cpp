#include "domains/business_repository/pending_checkouts.h"

#include "data_providers/hive_db/user_box.h"

#include <QJsonArray>
#include <QJsonObject>

namespace nivaro {

namespace {

const QString waitingKey = QStringLiteral("Waiting");
const QString usedKey = QStringLiteral("Used");

QJsonObject toJson(const PendingCheckout& c) {
    return QJsonObject{{"SuccessForce", c.successForce}, {"ErrorForce", c.errorForce},
                       {"ProductId", c.productId},       {"ProductTypeId", c.productTypeId},
                       {"OwnerId", c.ownerId},           {"CreatedMs", double(c.createdMs)}};
}

// A stored time in milliseconds; nothing when the box holds no such time (a damaged box). A double
// beyond qint64 would not convert, and a wrapped time would pass the freshness check forever.
std::optional<qint64> storedMs(const QJsonValue& v) {
    const double ms = v.toDouble(-1);
    if (!(ms >= 0 && ms <= 9007199254740992.0)) // 2^53: every whole number up to it is exact
        return std::nullopt;
    return qint64(ms);
}

std::optional<PendingCheckout> fromJson(const QJsonValue& v) {
    const QJsonObject o = v.toObject();
    PendingCheckout c;
    c.successForce = o.value("SuccessForce").toString();
    c.errorForce = o.value("ErrorForce").toString();
    c.productId = o.value("ProductId").toInt();
    c.productTypeId = o.value("ProductTypeId").toInt();
    c.ownerId = o.value("OwnerId").toInt();
    const std::optional<qint64> created = storedMs(o.value("CreatedMs"));
    // An entry without both values could match an empty "Force", and one without its time cannot
    // be checked for freshness: never keep either.
    if (c.successForce.isEmpty() || c.errorForce.isEmpty() || !created)
        return std::nullopt;
    c.createdMs = *created;
    return c;
}

struct Stored {
    QList<PendingCheckout> waiting;
    QStringList used; // return values already handled, newest last
};

Stored load() {
    Stored s;
    const QJsonObject box = UserBox::getCheckouts().value_or(QJsonObject());
    for (const QJsonValue& v : box.value(waitingKey).toArray())
        if (auto c = fromJson(v))
            s.waiting << *c;
    for (const QJsonValue& v : box.value(usedKey).toArray())
        s.used << v.toString();
    return s;
}

void save(const Stored& s) {
    QJsonArray waiting;
    for (const PendingCheckout& c : s.waiting)
        waiting.append(toJson(c));
    QJsonObject box{{waitingKey, waiting}, {usedKey, QJsonArray::fromStringList(s.used)}};
    UserBox::setCheckouts(box);
}

} // namespace

void PendingCheckouts::add(const PendingCheckout& checkout) {
    Stored s = load();
    s.waiting.removeIf([&](const PendingCheckout& c) { return checkout.createdMs - c.createdMs > maxAgeMs; });
    s.waiting << checkout;
    while (s.waiting.size() > maxKept)
        s.waiting.removeFirst();
    save(s);
}

PendingCheckouts::Result PendingCheckouts::take(bool paymentRes, const QString& force,
                                                std::optional<int> productId, std::optional<int> productType,
                                                qint64 nowMs) {
    Result out;
    if (force.isEmpty())
        return out;
    Stored s = load();
    if (s.used.contains(force)) {
        out.match = Match::used;
        return out;
    }
    for (qsizetype i = 0; i < s.waiting.size(); ++i) {
        const PendingCheckout& c = s.waiting.at(i);
        if ((paymentRes ? c.successForce : c.errorForce) != force)
            continue;
        const bool fresh = nowMs >= c.createdMs && nowMs - c.createdMs <= maxAgeMs;
        const bool sameProduct = paymentRes || (productId == c.productId && productType == c.productTypeId);
        if (!fresh || !sameProduct)
            return out;
        out.match = Match::found;
        out.checkout = c;
        out.success = paymentRes;
        // Either return ends the checkout: its other value must not count later either.
        s.used << c.successForce << c.errorForce;
        while (s.used.size() > 2 * maxKept)
            s.used.removeFirst();
        s.waiting.removeAt(i);
        save(s);
        return out;
    }
    return out;
}

QList<PendingCheckout> PendingCheckouts::waiting() {
    return load().waiting;
}

void PendingCheckouts::clear() {
    UserBox::setCheckouts(std::nullopt);
}

} // namespace nivaro
