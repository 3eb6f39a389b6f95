/*
 * Checks how the user record and the access token are read from JSON maps, written back, compared
 * and refused when malformed. The bad-map cases take one valid map and change a single key, so a
 * failed decode points at that key. Each bad map goes through both decoding forms: fromMap must
 * throw a DecodeError naming the key, and tryFromMap must come back empty. The token cases pin the
 * lifetime to the millisecond, and the text form in which its two times are stored. No state is
 * shared between cases, so they can run in any order.
 */
#include "base/errors.h"
#include "domains/user_repository/models/access_token.h"
#include "domains/user_repository/models/user.h"

#include <QJsonDocument>
#include <QtTest>

using namespace nivaro;

namespace {
// Holds all eleven keys that toMap() writes, each with a non-null value, so the round trip can
// compare whole maps. A key added to the model's map has to be added here and in the size check of
// userOptionalKeys.
QJsonObject fullUserMap() {
    return QJsonObject{
        {u"PersonalPicPath"_qs, u"https://cdn.nivaro.ir/p/1.jpg"_qs},
        {u"UserName"_qs, u"09121234567"_qs},
        {u"FirstName"_qs, u"سارا"_qs},
        {u"LastName"_qs, u"احمدی"_qs},
        {u"LevelId"_qs, 10},
        {u"Gender"_qs, 0},
        {u"CityId"_qs, 301},
        {u"ProvinceId"_qs, 8},
        {u"LevelName"_qs, u"دهم"_qs},
        {u"Token"_qs, u"jwt"_qs},
        {u"HasAccessToVIP"_qs, true},
    };
}
// The map is taken by value, so the caller's map stays as it was. Undefined removes the key while
// Null is stored under it, which lets a row tell a missing key from a null one.
QJsonObject with(QJsonObject map, const QString& key, const QJsonValue& value) {
    if (value.isUndefined())
        map.remove(key);
    else
        map.insert(key, value);
    return map;
}
} // namespace

class TestUserModels : public QObject {
    Q_OBJECT
private slots:
    void userRoundTrip() {
        const User user = User::fromMap(fullUserMap());
        QCOMPARE(user.userName, u"09121234567"_qs);
        QCOMPARE(user.gender, std::optional(GenderType::girl));
        QCOMPARE(user.levelId, std::optional(10));
        QCOMPARE(user.token, std::optional(u"jwt"_qs));
        QVERIFY(user.hasAccessToVIP);
        QCOMPARE(user.fullName(), u"سارا احمدی"_qs);
        // Comparing the whole map also catches a key that toMap() drops, adds or writes with
        // another JSON type.
        QCOMPARE(user.toMap(), fullUserMap());
        QCOMPARE(User::fromMap(user.toMap()), user);
    }

    void userOptionalKeys() {
        // Gender is present as null and the other optional keys are missing; both spellings must
        // decode to an empty optional.
        QJsonObject minimal{{u"UserName"_qs, u"0912"_qs},
                            {u"FirstName"_qs, u"a"_qs},
                            {u"LastName"_qs, u"b"_qs},
                            {u"HasAccessToVIP"_qs, false},
                            {u"Gender"_qs, QJsonValue::Null}};
        const User user = User::fromMap(minimal);
        QVERIFY(!user.gender && !user.levelId && !user.cityId && !user.provinceId && !user.token &&
                !user.personalPicPath && !user.levelName);
        const QJsonObject map = user.toMap();
        QCOMPARE(map.size(), 11); // every key, absent ones as null
        QVERIFY(map.value(u"Gender"_qs).isNull());
        QVERIFY(map.value(u"PersonalPicPath"_qs).isNull());
        // This user came from missing keys and the map now holds nulls, so equality shows that
        // both read the same.
        QCOMPARE(User::fromMap(map), user);
        QCOMPARE(User::fromMap(with(fullUserMap(), u"Gender"_qs, 1)).gender, std::optional(GenderType::boy));
    }

    void userEquality() {
        const User a = User::fromMap(fullUserMap());
        QVERIFY(a == User::fromMap(fullUserMap()));
        // Each of these three differs in one field: a plain flag, an optional that becomes empty,
        // and an enum. An equality that skipped that field would fail here.
        QVERIFY(a != User::fromMap(with(fullUserMap(), u"HasAccessToVIP"_qs, false)));
        QVERIFY(a != User::fromMap(with(fullUserMap(), u"LevelName"_qs, QJsonValue::Null)));
        QVERIFY(a != User::fromMap(with(fullUserMap(), u"Gender"_qs, 1)));
    }

    // The second column is the key the DecodeError has to name, not merely the key that was
    // changed for the row's title.
    void userBadMaps_data() {
        QTest::addColumn<QJsonObject>("map");
        QTest::addColumn<QString>("key");
        QTest::newRow("no UserName") << with(fullUserMap(), u"UserName"_qs, QJsonValue::Undefined)
                                     << u"UserName"_qs;
        QTest::newRow("null FirstName")
            << with(fullUserMap(), u"FirstName"_qs, QJsonValue::Null) << u"FirstName"_qs;
        QTest::newRow("no LastName") << with(fullUserMap(), u"LastName"_qs, QJsonValue::Undefined)
                                     << u"LastName"_qs;
        QTest::newRow("no HasAccessToVIP")
            << with(fullUserMap(), u"HasAccessToVIP"_qs, QJsonValue::Undefined) << u"HasAccessToVIP"_qs;
        QTest::newRow("VIP as text") << with(fullUserMap(), u"HasAccessToVIP"_qs, u"true"_qs)
                                     << u"HasAccessToVIP"_qs;
        QTest::newRow("UserName as number") << with(fullUserMap(), u"UserName"_qs, 912) << u"UserName"_qs;
        QTest::newRow("LevelId as text") << with(fullUserMap(), u"LevelId"_qs, u"10"_qs) << u"LevelId"_qs;
        // 1.5 is a valid JSON number but not a whole one; it must be refused, not cut to 1.
        QTest::newRow("CityId fractional") << with(fullUserMap(), u"CityId"_qs, 1.5) << u"CityId"_qs;
        // 0 and 1 decode to girl and boy; 2 has no such value and must fail instead of becoming an
        // empty gender.
        QTest::newRow("Gender out of range") << with(fullUserMap(), u"Gender"_qs, 2) << u"Gender"_qs;
        // An optional key may be missing or null, but a value of the wrong type is still an error.
        QTest::newRow("Token as object") << with(fullUserMap(), u"Token"_qs, QJsonObject{}) << u"Token"_qs;
    }
    void userBadMaps() {
        QFETCH(QJsonObject, map);
        QFETCH(QString, key);
        try {
            User::fromMap(map);
            QFAIL("decoded");
        } catch (const DecodeError& e) {
            QCOMPARE(e.record(), u"User"_qs);
            QCOMPARE(e.key(), key);
        }
        QVERIFY(!User::tryFromMap(map));
    }

    void tokenLifetime() {
        const QDateTime now = QDateTime(QDate(2025, 5, 1), QTime(12, 0), Qt::LocalTime);
        const AccessToken t = AccessToken::create(u"jwt"_qs, now);
        // 126144000 seconds are 1460 days of 86400 seconds. The creation time is passed in, so the
        // sum can be compared exactly.
        QCOMPARE(t.ttl, now.addSecs(126144000));
        QCOMPARE(t.ttr, t.ttl);
        QVERIFY(t.canUse(now));
        QVERIFY(t.canUse(t.ttl)); // not later than ttl
        QVERIFY(!t.canUse(t.ttl.addMSecs(1)));
        // The limits mirror each other: at ttl the token is usable and needs no refresh, one
        // millisecond later both answers flip.
        QVERIFY(!t.shouldRefresh(t.ttr));
        QVERIFY(t.shouldRefresh(t.ttr.addMSecs(1)));
        // Created 1460 days and one second ago.
        const AccessToken old =
            AccessToken::create(u"jwt"_qs, QDateTime::currentDateTime().addSecs(-126144001));
        // Without an argument the current clock decides. This token ran out one second ago
        // (126144001 - 126144000), and a slow run only moves that further back.
        QVERIFY(!old.canUse());
        QVERIFY(AccessToken::create(u"jwt"_qs).canUse());
    }

    void tokenMapForm() {
        const AccessToken t =
            AccessToken::create(u"jwt"_qs, QDateTime(QDate(2024, 3, 20), QTime(10, 30, 0, 250)));
        const QJsonObject map = t.toMap();
        // QJsonObject returns its keys sorted, so the list can be compared as it stands.
        QCOMPARE(map.keys(), (QStringList{u"token"_qs, u"ttl"_qs, u"ttr"_qs}));
        QCOMPARE(map.value(u"ttl"_qs).toString(), t.ttl.toString(u"yyyy-MM-dd HH:mm:ss.zzz"_qs));
        // Anchored at both ends with exactly three fraction digits, so a zone suffix or
        // microseconds would not match.
        QVERIFY(QRegularExpression(u"^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}\\.\\d{3}$"_qs)
                    .match(map.value(u"ttr"_qs).toString())
                    .hasMatch());
        QCOMPARE(AccessToken::fromMap(map), t);
        const AccessToken now = AccessToken::create(u"x"_qs);
        QCOMPARE(AccessToken::fromMap(now.toMap()), now); // millisecond precision survives
    }

    void tokenParse_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("expected"); // invalid = not readable
        const QDate d(2028, 3, 19);
        QTest::newRow("milliseconds") << u"2028-03-19 10:30:00.250"_qs << QDateTime(d, QTime(10, 30, 0, 250));
        // Digits beyond the third are cut, not rounded: .250999 stays 250 ms and does not become
        // 251.
        QTest::newRow("microseconds")
            << u"2028-03-19 10:30:00.250999"_qs << QDateTime(d, QTime(10, 30, 0, 250));
        QTest::newRow("no fraction") << u"2028-03-19 10:30:05"_qs << QDateTime(d, QTime(10, 30, 5));
        // The fraction is read as a decimal, so .1 means 100 ms and not 1 ms.
        QTest::newRow("T separator") << u"2028-03-19T10:30:05.1"_qs << QDateTime(d, QTime(10, 30, 5, 100));
        // The shape is right but the calendar has no such day, so the digits alone are not enough.
        QTest::newRow("no such day") << u"2028-02-30 10:30:00.000"_qs << QDateTime();
        QTest::newRow("zone suffix") << u"2028-03-19 10:30:00.000Z"_qs << QDateTime();
        QTest::newRow("garbage") << u"tomorrow"_qs << QDateTime();
        QTest::newRow("empty") << QString() << QDateTime();
    }
    void tokenParse() {
        QFETCH(QString, text);
        QFETCH(QDateTime, expected);
        // The same text serves as ttl and ttr, so an unreadable row spoils both keys.
        const QJsonObject map{{u"token"_qs, u"t"_qs}, {u"ttl"_qs, text}, {u"ttr"_qs, text}};
        const std::optional<AccessToken> t = AccessToken::tryFromMap(map);
        QCOMPARE(t.has_value(), expected.isValid());
        if (t)
            QCOMPARE(t->ttl, expected);
    }

    void tokenBadMaps_data() {
        QTest::addColumn<QJsonObject>("map");
        QTest::addColumn<QString>("key");
        // Encoded by the class itself, so the changed key is the only thing wrong in each row.
        const QJsonObject good = AccessToken::create(u"jwt"_qs).toMap();
        QTest::newRow("no token") << with(good, u"token"_qs, QJsonValue::Undefined) << u"token"_qs;
        QTest::newRow("token as number") << with(good, u"token"_qs, 5) << u"token"_qs;
        QTest::newRow("no ttr") << with(good, u"ttr"_qs, QJsonValue::Undefined) << u"ttr"_qs;
        QTest::newRow("ttl as number") << with(good, u"ttl"_qs, 1700000000) << u"ttl"_qs;
    }
    void tokenBadMaps() {
        QFETCH(QJsonObject, map);
        QFETCH(QString, key);
        try {
            AccessToken::fromMap(map);
            QFAIL("decoded");
        } catch (const DecodeError& e) {
            QCOMPARE(e.key(), key);
        }
        QVERIFY(!AccessToken::tryFromMap(map));
    }
};

QTEST_GUILESS_MAIN(TestUserModels)
#include "tst_user_models.moc"
