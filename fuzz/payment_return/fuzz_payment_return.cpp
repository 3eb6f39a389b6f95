// The bank's return: a nivaro:// link any program can open, read against the checkouts this
// client stored in its user box, which may be damaged (any JSON in their place). The input is the
// link, a newline, then the stored checkouts. Besides crashes and sanitizer reports, the rules
// checked are what keeps a purchase honest:
//  - a return is honoured only for a stored checkout with the link's value, still fresh, and for a
//    failed payment only with the same product;
//  - the same return is never honoured twice, nor the checkout's other value after it;
//  - what stays stored never holds a checkout without both values, nor more than are kept.
#include "application.h"
#include "data_providers/hive_db/box_key_source.h"
#include "data_providers/hive_db/hive_db.h"
#include "data_providers/hive_db/user_box.h"
#include "domains/business_repository/pending_checkouts.h"
#include "navigation/router/app_router.h"
#include "require.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>
#include <qcorotask.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace nivaro;

namespace {

// Checkouts in the corpus are created shortly before this moment.
constexpr qint64 nowMs = 1'800'000'000'000;

class FixedKey : public BoxKeySource {
public:
    QCoro::Task<std::optional<QString>> read(QString) override {
        co_return HiveDB::encodeKey(QByteArray(32, '\x5a'));
    }
    QCoro::Task<> write(QString, QString) override { co_return; }
    QString describe() const override { return QStringLiteral("fuzzing key"); }
};

QJsonValue storedValue(const QByteArray& bytes) {
    const QJsonDocument doc = QJsonDocument::fromJson(bytes);
    if (doc.isObject())
        return doc.object();
    if (doc.isArray())
        return doc.array();
    return QString::fromUtf8(bytes);
}

void checkWaiting() {
    const QList<PendingCheckout> waiting = PendingCheckouts::waiting();
    for (const PendingCheckout& c : waiting)
        require(!c.successForce.isEmpty() && !c.errorForce.isEmpty(), "a kept checkout has both values");
}

void returnLink(const QString& link) {
    const std::optional<QString> location = AppRouter::parseDeepLink(link);
    if (!location)
        return;
    QVariantMap params;
    for (const auto& [key, value] : QUrlQuery(QUrl(*location)).queryItems(QUrl::FullyDecoded))
        params.insert(key, value);
    const AcademyQuery q = AppRouter::academyQuery(params);
    if (!q.paymentRes)
        return;
    const QString force = q.force.value_or(QString());
    const QList<PendingCheckout> before = PendingCheckouts::waiting();
    const PendingCheckouts::Result first =
        PendingCheckouts::take(*q.paymentRes, force, q.productId, q.productType, nowMs);
    if (first.match == PendingCheckouts::Match::found) {
        require(first.checkout.has_value(), "a found return names its checkout");
        const PendingCheckout& c = *first.checkout;
        require(before.contains(c), "only a stored checkout is honoured");
        require(!force.isEmpty() && force == (*q.paymentRes ? c.successForce : c.errorForce),
                "a return is honoured only with the checkout's own value");
        require(nowMs >= c.createdMs && nowMs - c.createdMs <= PendingCheckouts::maxAgeMs,
                "a return is honoured only while its checkout is fresh");
        require(*q.paymentRes || (q.productId == c.productId && q.productType == c.productTypeId),
                "a failed payment is honoured only for its own product");
        require(first.success == *q.paymentRes, "the result is the link's");
        // A damaged box may list the same checkout twice: one copy goes, and the used list keeps
        // the other from counting (checked below).
        require(PendingCheckouts::waiting().count(c) == before.count(c) - 1,
                "an honoured checkout stops waiting");
        // Its other value would otherwise let the same checkout count a second time.
        const PendingCheckouts::Result other =
            PendingCheckouts::take(!*q.paymentRes, *q.paymentRes ? c.errorForce : c.successForce, c.productId,
                                   c.productTypeId, nowMs);
        require(other.match != PendingCheckouts::Match::found, "the other value of a used checkout is void");
    } else {
        require(!first.checkout.has_value(), "an unmatched return names no checkout");
    }
    const PendingCheckouts::Result again =
        PendingCheckouts::take(*q.paymentRes, force, q.productId, q.productType, nowMs);
    require(again.match != PendingCheckouts::Match::found, "a return is honoured once");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzApplication("fuzz_payment_return");
    static QTemporaryDir scratch;
    static const bool opened = [] {
        HiveDB::resetForTests();
        HiveDB::setDirectoryOverride(scratch.path());
        HiveDB::setKeySource(std::make_shared<FixedKey>());
        QCoro::waitFor(HiveDB::init());
        QCoro::waitFor(UserBox::open());
        return true;
    }();
    Q_UNUSED(opened);

    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype cut = bytes.indexOf('\n');
    const QString link = QString::fromUtf8(cut < 0 ? bytes : bytes.left(cut));
    HiveDB::setRaw(UserBox::name, UserBox::checkoutsKey,
                   storedValue(cut < 0 ? QByteArray() : bytes.mid(cut + 1)));

    checkWaiting();
    returnLink(link);
    checkWaiting();
    // A new checkout on top of whatever was stored: the oldest go beyond what is kept.
    PendingCheckouts::add({QStringLiteral("s-new"), QStringLiteral("e-new"), 1, 2, 3, nowMs});
    const QList<PendingCheckout> waiting = PendingCheckouts::waiting();
    require(waiting.size() <= PendingCheckouts::maxKept, "no more checkouts are kept than the limit");
    require(!waiting.isEmpty() && waiting.last().successForce == QLatin1String("s-new"),
            "a new checkout is kept");
    checkWaiting();
    return 0;
}
