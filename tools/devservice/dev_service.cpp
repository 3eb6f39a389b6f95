/*
 * Answers the client's HTTP requests from the demo catalog and from student records kept in
 * memory. A request is parsed once, checked against the fault rules, routed by path prefix to a
 * handler, and its reply goes through a per-connection queue that adds delay but keeps order.
 * Handlers reject by throwing, which becomes an envelope with a status and message. They share the
 * users, sign-in tokens, one-time codes, orders and exam sessions; users, tokens and the invoice
 * counter are also written to a state file. The catalog must be loaded before the first request.
 */
#include "dev_service.h"

#include <QCalendar>
#include <QCryptographicHash>
#include <QHttpServerRequest>
#include <QJsonArray>
#include <QMetaEnum>
#include <QPointer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace devservice {

namespace {

const QString kTimeOver = QStringLiteral("زمان آزمون به پایان رسیده است");
// How long a one-time code lives. The same number is sent to the client as the remaining time, so
// its countdown and the check here agree.
const int kCodeSeconds = 120;
// This many guesses are compared with the code; the next one is refused and discards the code.
const int kCodeAttempts = 5;
// Limit for an uploaded answer after decoding, 26214400 bytes; the base64 text in the request body
// is about a third larger.
const qsizetype kMaxUpload = 25 * 1024 * 1024;

// A rejection that becomes an envelope with IsSuccess false.
struct HttpFail {
    // Used both as the HTTP status of the answer and to pick its reason phrase.
    int status;
    QString message;
};

// Being marked as never returning lets functions with a result end in this call. It may run only
// below control() or dispatch(), because handleRequest catches the exception around those two
// calls.
[[noreturn]] void fail(int status, const QString& message) {
    throw HttpFail{status, message};
}

// An undefined value leaves the Value key out entirely, while a JSON null is sent as null. Calls
// with nothing to report use the first form.
QByteArray envelopeBytes(const QJsonValue& value) {
    QJsonObject o{{QStringLiteral("IsSuccess"), true}};
    if (!value.isUndefined())
        o.insert(QStringLiteral("Value"), value);
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

DevService::Reply ok(const QJsonValue& value = QJsonValue::Undefined) {
    DevService::Reply r;
    r.body = envelopeBytes(value);
    return r;
}

// No message means no Message key at all, which differs from an empty text. A fault rule without a
// message uses this to show the client a bare rejection.
DevService::Reply rejection(int status, const std::optional<QString>& message) {
    QJsonObject o{{QStringLiteral("IsSuccess"), false}};
    if (message)
        o.insert(QStringLiteral("Message"), *message);
    DevService::Reply r;
    r.status = status;
    r.body = QJsonDocument(o).toJson(QJsonDocument::Compact);
    return r;
}

// The title is escaped here but the body goes in as markup, so callers have to escape every piece
// of data they put into it. Both texts are substituted in one arg() call, so a percent sign with a
// digit in the title is not taken for a placeholder.
DevService::Reply html(const QString& title, const QString& body, int status = 200) {
    DevService::Reply r;
    r.status = status;
    r.contentType = "text/html; charset=utf-8";
    r.body =
        QStringLiteral(
            "<!doctype html><html lang=\"fa\" dir=\"rtl\"><head><meta charset=\"utf-8\"><title>%1</title>"
            "<style>body{font-family:Vazirmatn,Tahoma,sans-serif;max-width:36em;margin:3em "
            "auto;line-height:2}"
            "a.button{display:inline-block;padding:.5em 1.5em;margin:.5em;border-radius:8px;color:#fff;"
            "text-decoration:none}.ok{background:#16a34a}.no{background:#dc2626}</style></head>"
            "<body><h1>%1</h1>%2</body></html>")
            .arg(title.toHtmlEscaped(), body)
            .toUtf8();
    return r;
}

QByteArray reason(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 206:
        return "Partial Content";
    case 302:
        return "Found";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 413:
        return "Payload Too Large";
    case 416:
        return "Range Not Satisfiable";
    case 421:
        return "Misdirected Request";
    case 500:
        return "Internal Server Error";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    // Fault rules may ask for any status from 100 to 599, so codes without a phrase of their own
    // still need some text in the status line.
    default:
        return "Status";
    }
}

// Returns the spelling that the body really uses, so that callers can index the object with it, or
// an empty string if no key matches.
QString key(const QJsonObject& o, const QString& name) {
    // Bodies are matched without regard to case, as the service's model binding does.
    for (auto it = o.begin(); it != o.end(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.key();
    return {};
}

// Tells "not given" from "wrong": an absent key or null gives nullopt, and the caller decides on a
// default. Whole numbers pass as 5, 5.0 or "5", while 5.5, an empty string or a boolean is
// rejected with 400.
std::optional<int> bodyInt(const QJsonObject& o, const QString& name) {
    const QString k = key(o, name);
    if (k.isEmpty() || o[k].isNull())
        return std::nullopt;
    const QJsonValue v = o[k];
    // JSON has one number type, so a whole number is recognised by being equal to its floor.
    if (v.isDouble() && v.toDouble() == std::floor(v.toDouble()))
        return int(v.toDouble());
    if (v.isString()) {
        bool okNumber = false;
        const int n = v.toString().toInt(&okNumber);
        if (okNumber)
            return n;
    }
    fail(400, QStringLiteral("مقدار %1 معتبر نیست").arg(name));
}

// A value that is not a string reads as empty, the same as an absent key; callers that need the
// text check for emptiness.
QString bodyText(const QJsonObject& o, const QString& name) {
    const QString k = key(o, name);
    return k.isEmpty() ? QString() : o[k].toString();
}

// A parameter that is present but empty, as in "LevelId=", counts as not given. Text that is not a
// number is an error with 400.
std::optional<int> queryInt(const DevService::Request& req, const QString& name) {
    if (!req.query.hasQueryItem(name))
        return std::nullopt;
    const QString v = req.query.queryItemValue(name, QUrl::FullyDecoded);
    if (v.isEmpty())
        return std::nullopt;
    bool okNumber = false;
    const int n = v.toInt(&okNumber);
    if (!okNumber)
        fail(400, QStringLiteral("مقدار %1 معتبر نیست").arg(name));
    return n;
}

// Accepts true and false in any case. Other text is rejected and not taken as false, since a
// typing error would otherwise quietly change the filter.
std::optional<bool> queryBool(const DevService::Request& req, const QString& name) {
    if (!req.query.hasQueryItem(name))
        return std::nullopt;
    const QString v = req.query.queryItemValue(name).toLower();
    if (v == QLatin1String("true"))
        return true;
    if (v == QLatin1String("false"))
        return false;
    if (v.isEmpty())
        return std::nullopt;
    fail(400, QStringLiteral("مقدار %1 معتبر نیست").arg(name));
}

// A number in the path that is absent or unreadable means the address doesn't exist, so the answer
// is 404 and not the 400 used for query and body values.
int segmentInt(const QStringList& segments, int index) {
    bool okNumber = false;
    const int n = segments.value(index).toInt(&okNumber);
    if (!okNumber)
        fail(404, QStringLiteral("یافت نشد"));
    return n;
}

// The page keys: one page of everything unless asked otherwise.
QJsonObject page(const DevService::Request& req, const QJsonArray& all) {
    // Page numbers start at 1, and values below 1 are raised to 1. For PageNumber 3 and PageSize
    // 10 the slice starts at 20 and ends before 30.
    const int number = qMax(1, queryInt(req, QStringLiteral("PageNumber")).value_or(1));
    const int size = qMax(1, queryInt(req, QStringLiteral("PageSize")).value_or(100000));
    QJsonArray slice;
    // Computed in 64 bits because a large page number times a large size would overflow int. A
    // start past the end gives an empty Data list, while TotalCount still reports the full number.
    const qint64 from = qint64(number - 1) * size;
    for (qint64 i = from; i < all.size() && i < from + size; ++i)
        slice.append(all[int(i)]);
    return {{QStringLiteral("Data"), slice},
            {QStringLiteral("PageNumber"), number},
            {QStringLiteral("PageSize"), size},
            {QStringLiteral("TotalCount"), all.size()}};
}

// The catalog filters of a query. An unset criterion lets everything through, so one object serves
// lists that offer different filters.
struct Filter {
    std::optional<int> level;
    std::optional<int> lesson;
    std::optional<bool> free;
    std::optional<bool> vip;
    QString search;

    static Filter from(const DevService::Request& req) {
        Filter f;
        f.level = queryInt(req, QStringLiteral("LevelId"));
        f.lesson = queryInt(req, QStringLiteral("LessonId"));
        f.free = queryBool(req, QStringLiteral("FilterFreePrice"));
        f.vip = queryBool(req, QStringLiteral("IsVip"));
        f.search = req.query.queryItemValue(QStringLiteral("SearchValue"), QUrl::FullyDecoded).trimmed();
        return f;
    }
    // Level and lesson ids of 0 or below mean no restriction. The caller passes nullopt for a
    // property its items don't have, and the matching criterion is then skipped instead of
    // excluding them. All criteria have to hold together, and the search looks for a part of the
    // title.
    bool pass(int levelId, int lessonId, const QString& title, std::optional<bool> isFree,
              std::optional<bool> isVip) const {
        if (level && *level > 0 && *level != levelId)
            return false;
        if (lesson && *lesson > 0 && *lesson != lessonId)
            return false;
        if (free && isFree && *free != *isFree)
            return false;
        if (vip && isVip && *vip != *isVip)
            return false;
        return search.isEmpty() || title.contains(search, Qt::CaseInsensitive);
    }
};

// Indexed by section type id. The empty entries at 0 and 9 hold their places; removing one would
// shift every name after it.
const QStringList kSectionTypes = {QString(),
                                   QStringLiteral("Course"),
                                   QStringLiteral("Exam"),
                                   QStringLiteral("Video"),
                                   QStringLiteral("Question"),
                                   QStringLiteral("Booklet"),
                                   QStringLiteral("TopStudent"),
                                   QStringLiteral("Banner"),
                                   QStringLiteral("Slider"),
                                   QString(),
                                   QStringLiteral("Grade"),
                                   QStringLiteral("AppContent")};

QString sectionTitle(int typeId) {
    switch (typeId) {
    case 1:
        return QStringLiteral("دوره‌های آموزشی");
    case 2:
        return QStringLiteral("آزمون‌های آنلاین");
    case 3:
        return QStringLiteral("ویدیوهای آموزشی");
    case 4:
        return QStringLiteral("نمونه سوالات");
    case 5:
        return QStringLiteral("جزوه‌ها");
    case 6:
        return QStringLiteral("دانش‌آموزان برتر");
    case 10:
        return QStringLiteral("پایه‌های تحصیلی");
    case 11:
        return QStringLiteral("محتوای آموزشی");
    // Types 7 and 8, banners and slides, have no heading, and contentsJson leaves the Title key
    // out for them.
    default:
        return QString();
    }
}

// The numbers are those that the checkout accepts: 1 and 3 are a whole course and a whole exam
// group, 2 and 5 a single meeting of either.
QString productTypeName(int type) {
    switch (type) {
    case 1:
        return QStringLiteral("دوره کامل");
    case 2:
        return QStringLiteral("جلسه دوره");
    case 3:
        return QStringLiteral("آزمون کامل");
    case 5:
        return QStringLiteral("آزمون تکی");
    default:
        return QString();
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Fault rules

bool FaultRule::matches(const QString& m, const QString& p) const {
    // A negative count never reaches 0, so -1 keeps a rule in force without limit.
    if (remaining == 0)
        return false;
    if (!method.isEmpty() && method.compare(m, Qt::CaseInsensitive) != 0)
        return false;
    if (path == QLatin1String("*"))
        return true;
    if (path.endsWith(QLatin1Char('*')))
        return p.startsWith(path.chopped(1), Qt::CaseInsensitive);
    return p.compare(path, Qt::CaseInsensitive) == 0;
}

// The order has to follow FaultRule::Kind, because fromJson casts a position in this list to the
// enum and toJson indexes the list with the enum.
static const QStringList kKinds = {QStringLiteral("status"),      QStringLiteral("malformed"),
                                   QStringLiteral("missing-key"), QStringLiteral("slow"),
                                   QStringLiteral("drop"),        QStringLiteral("cut")};

// Writes the keys that fromJson reads, plus the id, and adds a setting only where the kind uses
// it. The count shown is what is left, not the number the rule started with.
QJsonObject FaultRule::toJson() const {
    QJsonObject o{{QStringLiteral("id"), id},
                  {QStringLiteral("path"), path},
                  {QStringLiteral("kind"), kKinds[int(kind)]},
                  {QStringLiteral("count"), remaining}};
    if (!method.isEmpty())
        o.insert(QStringLiteral("method"), method);
    if (kind == Kind::Status) {
        o.insert(QStringLiteral("status"), status);
        if (message)
            o.insert(QStringLiteral("message"), *message);
    }
    if (kind == Kind::Slow)
        o.insert(QStringLiteral("delayMs"), delayMs);
    if (kind == Kind::MissingKey)
        o.insert(QStringLiteral("key"), key);
    return o;
}

// Turns a rule description into a checked rule; on nullopt the reason is in error. Everything has
// a default, so an empty object means status 500 for every path until the rule is removed. The id
// is left for the caller to assign.
std::optional<FaultRule> FaultRule::fromJson(const QJsonObject& o, QString* error) {
    FaultRule r;
    const int kind = kKinds.indexOf(o[QLatin1String("kind")].toString(QStringLiteral("status")));
    if (kind < 0) {
        *error = QStringLiteral("kind must be one of %1").arg(kKinds.join(QLatin1String(", ")));
        return std::nullopt;
    }
    r.kind = Kind(kind);
    r.path = o[QLatin1String("path")].toString(QStringLiteral("*"));
    if (!r.path.startsWith(QLatin1Char('/')) && r.path != QLatin1String("*")) {
        *error = QStringLiteral("path must start with / or be *");
        return std::nullopt;
    }
    r.method = o[QLatin1String("method")].toString().toUpper();
    // Checked for every kind of rule, even those that don't use a status, so a bad number is
    // refused regardless of kind.
    r.status = o[QLatin1String("status")].toInt(500);
    if (r.status < 100 || r.status > 599) {
        *error = QStringLiteral("status must lie between 100 and 599");
        return std::nullopt;
    }
    // Only a string sets the message. Otherwise it stays unset, and the rejection is sent without
    // a Message key.
    if (o.contains(QLatin1String("message")) && o[QLatin1String("message")].isString())
        r.message = o[QLatin1String("message")].toString();
    // Held between 0 and 600000 ms, which is ten minutes, so an extreme value is cut down and not
    // refused.
    r.delayMs = qBound(0, o[QLatin1String("delayMs")].toInt(3000), 600000);
    r.key = o[QLatin1String("key")].toString(QStringLiteral("Id"));
    // Zero is refused because such a rule would never match; -1, the default, means no limit.
    r.remaining = o[QLatin1String("count")].toInt(-1);
    if (r.remaining == 0 || r.remaining < -1) {
        *error = QStringLiteral("count must be positive or -1");
        return std::nullopt;
    }
    return r;
}

std::optional<FaultRule> FaultRule::fromOption(const QString& text, QString* error) {
    QJsonObject o;
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const qsizetype eq = part.indexOf(QLatin1Char('='));
        // Catches both a part without "=" (-1) and one with nothing before it (0).
        if (eq <= 0) {
            *error = QStringLiteral("expected key=value in \"%1\"").arg(part);
            return std::nullopt;
        }
        const QString k = part.left(eq).trimmed();
        const QString v = part.mid(eq + 1);
        // These three have to be JSON numbers, since fromJson would replace a string by its
        // default. Text that is no number becomes 0, which the range checks refuse for status and
        // count and which means no delay for delayMs.
        if (k == QLatin1String("status") || k == QLatin1String("delayMs") || k == QLatin1String("count"))
            o.insert(k, v.toInt());
        else
            o.insert(k, v);
    }
    return fromJson(o, error);
}

// bounded() excludes its upper end, so 2 * jitter + 1 values minus the jitter are spread evenly
// from -jitter to +jitter. With 100 and 30 the result lies between 70 and 130; with 10 and 30
// negative sums are raised to 0.
int Latency::draw() const {
    if (jitterMs <= 0)
        return ms;
    const int spread = int(QRandomGenerator::global()->bounded(2 * jitterMs + 1)) - jitterMs;
    return std::max(0, ms + spread);
}

// "200:50" means 200 ms give or take 50, and "200" alone has no jitter. An empty text fails
// because its first part is not a number.
std::optional<Latency> Latency::fromOption(const QString& text, QString* error) {
    const QStringList parts = text.split(QLatin1Char(':'));
    Latency l;
    bool okMs = false;
    // Starts true because the jitter is optional and may not be parsed at all.
    bool okJitter = true;
    l.ms = parts.value(0).toInt(&okMs);
    if (parts.size() == 2)
        l.jitterMs = parts.at(1).toInt(&okJitter);
    // The upper limit also keeps 2 * jitter + 1 in draw() far inside the range of int.
    if (parts.size() > 2 || !okMs || !okJitter || l.ms < 0 || l.jitterMs < 0 || l.ms > 60000 ||
        l.jitterMs > 60000) {
        *error = QStringLiteral("expected MS or MS:JITTER, whole milliseconds from 0 to 60000, not \"%1\"")
                     .arg(text);
        return std::nullopt;
    }
    return l;
}

// ---------------------------------------------------------------------------------------------
// Set-up

DevService::DevService(ServiceOptions options, QObject* parent)
    : QAbstractHttpServer(parent), m_options(std::move(options)) {
    // Rules from the start options take the first ids in their given order. Rules added later
    // through the control address continue the same counter, so an id is not used twice in one
    // run.
    for (FaultRule r : m_options.faults) {
        r.id = m_nextFaultId++;
        m_faults.append(r);
    }
}

DevService::~DevService() = default;

// The order matters: the catalog comes first, then the seeded students built from it, then the
// saved state that replaces them, and last the log. On false, error names the step that failed and
// the service should not be started.
bool DevService::load(QString* error) {
    if (!m_data.load(m_options.seedPath, m_options.scale, error))
        return false;
    int n = 0;
    for (const SeedUser& s : m_data.users) {
        User u;
        u.mobile = s.mobile;
        u.firstName = s.firstName;
        u.lastName = s.lastName;
        u.gender = s.gender;
        u.levelId = s.levelId;
        u.provinceId = s.provinceId;
        u.cityId = s.cityId;
        u.vip = s.vip;
        // Every demo student starts with something bought: a whole course, one meeting of
        // another, two whole exam groups (the first paid one of each kind, in person and online),
        // and a few favourites, so that "my" lists are not empty.
        u.courses.insert(2 + n);
        // The second meeting is chosen because the first is free. The first seeded student gets
        // meeting 302, which is number 2 of course 3.
        u.meetings.insert(DemoData::meetingId(3 + n, 2));
        QSet<int> kindsOwned;
        for (const CourseItem& c : m_data.courses)
            if (c.category == 2 && !c.free() && !kindsOwned.contains(c.courseTypeId)) {
                // Exam groups go into the same set as courses, which works because their ids come
                // from one sequence.
                u.courses.insert(c.id);
                kindsOwned.insert(c.courseTypeId);
            }
        u.favBooklets.insert(DemoData::meetingId(1, 1));
        u.favVideos.insert(1);
        u.favQuestions.insert(DemoData::meetingId(1, 2));
        u.balance = 50000;
        u.transactions.append(
            QJsonObject{{QStringLiteral("RegDateTime"), examDate(-10, 9)},
                        {QStringLiteral("InvoiceNo"), QString::number(m_nextInvoice++)},
                        {QStringLiteral("FinancialTransactionTypes"), QStringLiteral("شارژ کیف پول")},
                        {QStringLiteral("PreviousBalance"), 0}});
        // The mobile number is the key, so a seed entry that repeats a number replaces the earlier
        // one.
        m_users.insert(u.mobile, u);
        ++n;
    }
    // Runs after the seeding so that a saved student replaces the seeded one with the same number,
    // while seeded students that are not in the file remain.
    if (!loadState(error))
        return false;
    if (!m_options.logPath.isEmpty()) {
        // The log is opened for appending, so earlier runs are kept. With no path it stays closed,
        // and logRequest checks for that.
        m_log.setFileName(m_options.logPath);
        if (!m_log.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
            *error = QStringLiteral("cannot open log %1: %2").arg(m_options.logPath, m_log.errorString());
            return false;
        }
    }
    return true;
}

// Sign-ins are stored under the SHA-256 of the token and not under the token itself, in memory and
// in the state file. An incoming token is hashed the same way to find its student.
QString DevService::tokenKey(const QString& token) {
    return QString::fromLatin1(QCryptographicHash::hash(token.toUtf8(), QCryptographicHash::Sha256).toHex());
}

// A QSet has no fixed order, so the ids are sorted to keep the state file the same when nothing
// has changed.
static QJsonArray idArray(const QSet<int>& ids) {
    QList<int> sorted(ids.begin(), ids.end());
    std::sort(sorted.begin(), sorted.end());
    QJsonArray a;
    for (int id : sorted)
        a.append(id);
    return a;
}

// Counterpart of idArray; repeated ids collapse into one.
static QSet<int> idSet(const QJsonValue& v) {
    QSet<int> out;
    for (const QJsonValue& e : v.toArray())
        out.insert(e.toInt());
    return out;
}

// A missing file is an ordinary first start and counts as success, as does having no state path.
// Content that isn't a JSON object yields no students, so the seeded data remains. Only a file
// that exists but cannot be opened is an error.
bool DevService::loadState(QString* error) {
    if (m_options.statePath.isEmpty() || !QFile::exists(m_options.statePath))
        return true;
    QFile f(m_options.statePath);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1: %2").arg(m_options.statePath, f.errorString());
        return false;
    }
    const QJsonObject state = QJsonDocument::fromJson(f.readAll()).object();
    for (const QJsonValue& v : state[QLatin1String("students")].toArray()) {
        const QJsonObject o = v.toObject();
        User u;
        u.mobile = o[QLatin1String("mobile")].toString();
        // The number is the key of the user table, so a record without one has no place there.
        if (u.mobile.isEmpty())
            continue;
        u.firstName = o[QLatin1String("firstName")].toString();
        u.lastName = o[QLatin1String("lastName")].toString();
        // An unset gender is saved as null. Reading it with toInt directly would turn it into 0,
        // which is a valid choice.
        if (o[QLatin1String("gender")].isDouble())
            u.gender = o[QLatin1String("gender")].toInt();
        u.levelId = o[QLatin1String("levelId")].toInt();
        u.provinceId = o[QLatin1String("provinceId")].toInt();
        u.cityId = o[QLatin1String("cityId")].toInt();
        u.nationalCode = o[QLatin1String("nationalCode")].toString();
        u.vip = o[QLatin1String("vip")].toBool();
        u.courses = idSet(o[QLatin1String("courses")]);
        u.meetings = idSet(o[QLatin1String("meetings")]);
        u.favBooklets = idSet(o[QLatin1String("favBooklets")]);
        u.favQuestions = idSet(o[QLatin1String("favQuestions")]);
        u.favVideos = idSet(o[QLatin1String("favVideos")]);
        u.balance = o[QLatin1String("balance")].toInt();
        u.transactions = o[QLatin1String("transactions")].toArray();
        m_users.insert(u.mobile, u);
    }
    const QJsonObject tokens = state[QLatin1String("signIns")].toObject();
    // A sign-in is taken over only if its student exists. requireUser indexes the user table with
    // the stored number, and for an unknown one that would create an empty student.
    for (auto it = tokens.begin(); it != tokens.end(); ++it)
        if (m_users.contains(it.value().toString()))
            m_tokens.insert(it.key(), it.value().toString());
    // Seeding has already used some numbers by now, so the larger value is kept and the counter
    // never steps back behind the saved one.
    m_nextInvoice = qMax(m_nextInvoice, state[QLatin1String("nextInvoice")].toInt());
    return true;
}

// Writes the whole state anew each time. Exam sessions, orders, one-time codes and homework
// answers are not part of it and end with the process. A failure is reported on stderr only, and
// the request that caused the save still gets its normal answer.
void DevService::saveState() {
    if (m_options.statePath.isEmpty())
        return;
    QJsonArray students;
    for (const User& u : std::as_const(m_users))
        students.append(
            QJsonObject{{QStringLiteral("mobile"), u.mobile},
                        {QStringLiteral("firstName"), u.firstName},
                        {QStringLiteral("lastName"), u.lastName},
                        {QStringLiteral("gender"), u.gender ? QJsonValue(*u.gender) : QJsonValue()},
                        {QStringLiteral("levelId"), u.levelId},
                        {QStringLiteral("provinceId"), u.provinceId},
                        {QStringLiteral("cityId"), u.cityId},
                        {QStringLiteral("nationalCode"), u.nationalCode},
                        {QStringLiteral("vip"), u.vip},
                        {QStringLiteral("courses"), idArray(u.courses)},
                        {QStringLiteral("meetings"), idArray(u.meetings)},
                        {QStringLiteral("favBooklets"), idArray(u.favBooklets)},
                        {QStringLiteral("favQuestions"), idArray(u.favQuestions)},
                        {QStringLiteral("favVideos"), idArray(u.favVideos)},
                        {QStringLiteral("balance"), u.balance},
                        {QStringLiteral("transactions"), u.transactions}});
    QJsonObject signIns;
    for (auto it = m_tokens.cbegin(); it != m_tokens.cend(); ++it)
        signIns.insert(it.key(), it.value());
    // QSaveFile writes to a temporary file and replaces the old one on commit, so an interrupted
    // write leaves the previous state intact.
    QSaveFile f(m_options.statePath);
    if (!f.open(QIODevice::WriteOnly)) {
        QTextStream(stderr) << "cannot write " << m_options.statePath << ": " << f.errorString() << Qt::endl;
        return;
    }
    // Set before the content is written, since the file holds personal data and sign-ins. The call
    // after the commit sets the same owner-only mode on the final path.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    f.write(QJsonDocument(QJsonObject{{QStringLiteral("students"), students},
                                      {QStringLiteral("signIns"), signIns},
                                      {QStringLiteral("nextInvoice"), m_nextInvoice}})
                .toJson());
    if (!f.commit())
        QTextStream(stderr) << "cannot write " << m_options.statePath << ": " << f.errorString() << Qt::endl;
    QFile::setPermissions(m_options.statePath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// Returns hex text of twice the byte count, so 16 bytes give 32 characters, drawn from the
// system's random source. The count must be a multiple of 4, because the buffer is filled in
// 32-bit words and a remainder would stay uninitialised.
QString DevService::newSecret(int bytes) const {
    QByteArray b(bytes, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(b.data()), bytes / 4);
    return QString::fromLatin1(b.toHex());
}

// Gives a date relative to today in the Jalali calendar followed by the full hour, so the demo's
// schedule stays current whenever it runs. The date comes before the first space, and
// courseDetailJson depends on that when it needs the date alone.
QString DevService::examDate(int dayOffset, int hour) const {
    const QDate d = QDate::currentDate().addDays(dayOffset);
    return d.toString(QStringLiteral("yyyy/MM/dd"), QCalendar(QCalendar::System::Jalali)) +
           QStringLiteral(" ساعت ") + QStringLiteral("%1:00").arg(hour, 2, 10, QLatin1Char('0'));
}

// ---------------------------------------------------------------------------------------------
// HTTP plumbing

static bool loopbackHost(const QString& hostAndPort) {
    // Separates the name from an optional port. "[::1]:8080" puts "::1" into group 2 and
    // "localhost:8080" puts "localhost" into group 3; text with any other characters doesn't
    // match.
    static const QRegularExpression rx(
        QStringLiteral("^(\\[([0-9a-fA-F:.]+)\\]|([A-Za-z0-9.-]+))(:[0-9]{1,5})?$"));
    const auto m = rx.match(hostAndPort);
    if (!m.hasMatch())
        return false;
    const QString name = m.captured(2).isEmpty() ? m.captured(3) : m.captured(2);
    if (name.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    // Constructing the address only parses text and asks no name server, so a host name other than
    // localhost gives a null address and is refused.
    const QHostAddress address(name);
    return !address.isNull() && address.isLoopback();
}

// Carries one request from parsing to its reply: build the Request, check the host, resolve the
// token, then serve control calls, or apply a fault and dispatch. Each path returns true, which
// tells the server that the request has been taken care of.
bool DevService::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
    QElapsedTimer clock;
    clock.start();
    Request req;
    // The enum's key name in upper case, for example "GET", is what handlers and fault rules
    // compare with.
    req.method = QString::fromLatin1(
                     QMetaEnum::fromType<QHttpServerRequest::Method>().valueToKey(int(request.method())))
                     .toUpper();
    req.path = request.url().path();
    req.segments = req.path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    req.query = request.query();
    // Header names are case-insensitive, so they are stored in lower case and all lookups here use
    // lower-case names.
    for (const auto& h : request.headers())
        req.headers.insert(h.first.toLower(), h.second);
    req.body = request.body();
    req.remote = request.remoteAddress();
    if (!req.body.isEmpty()) {
        // A body that is not a JSON object leaves req.json empty, and the handlers' checks of
        // single fields then reject the request.
        const QJsonDocument doc = QJsonDocument::fromJson(req.body);
        if (doc.isObject())
            req.json = doc.object();
    }
    const bool tls = qobject_cast<QSslSocket*>(socket) != nullptr;
    QString host = QString::fromLatin1(req.headers.value("host"));
    // Without a Host header the address is built from the local end of the connection. An IPv6
    // address needs brackets so that its colons are not confused with the one before the port.
    if (host.isEmpty()) {
        const QHostAddress local = socket->localAddress();
        host = (local.protocol() == QAbstractSocket::IPv6Protocol ? QStringLiteral("[%1]:%2")
                                                                  : QStringLiteral("%1:%2"))
                   .arg(local.toString())
                   .arg(socket->localPort());
    } else if (!loopbackHost(host)) {
        // A web page that rebinds its own name to this machine must not reach the demo's codes
        // and sign-ins: only addresses of this machine are served.
        logRequest(req, 421, QString(), clock.elapsed());
        send(socket, rejection(421, QStringLiteral("unknown host")), true);
        return true;
    }
    // Links in the replies start with this, so they lead back through the same scheme, name and
    // port that the client used.
    req.base = (tls ? QStringLiteral("https://") : QStringLiteral("http://")) + host;
    const QByteArray auth = req.headers.value("authorization");
    // An unknown token is kept apart from no token at all: the first sets tokenInvalid and leads
    // to 401 wherever a student is looked up, the second means a guest.
    if (auth.startsWith("Bearer ")) {
        req.token = QString::fromLatin1(auth.mid(7)).trimmed();
        req.userMobile = m_tokens.value(tokenKey(req.token));
        req.tokenInvalid = req.userMobile.isEmpty();
    }

    // Control calls are served before the fault rules and without delay or logging. Otherwise a
    // rule for "*" would also spoil the call that is meant to remove it.
    if (req.path.startsWith(QLatin1String("/__control"))) {
        Reply r;
        try {
            r = control(req);
        } catch (const HttpFail& f) {
            r = rejection(f.status, f.message);
        }
        send(socket, r);
        return true;
    }

    std::optional<FaultRule> fault;
    // The first matching rule is used and later ones are not looked at, so a request is spoilt in
    // one way at most.
    for (qsizetype i = 0; i < m_faults.size(); ++i)
        if (m_faults[i].matches(req.method, req.path)) {
            // Copied before the count goes down, because removing a used-up rule from the list
            // would leave a reference dangling. A rule with count 2 spoils two answers and is gone
            // before the third.
            fault = m_faults[i];
            // A rule for a number of answers goes away once they are spoilt.
            if (m_faults[i].remaining > 0 && --m_faults[i].remaining == 0)
                m_faults.removeAt(i);
            break;
        }
    const QString faultName = fault ? kKinds[int(fault->kind)] : QString();

    // Drawn once per request, so that answers overtake each other as they do on a real network.
    const int wait = m_options.latency.draw();

    // Nothing is dispatched for this kind, so the request has no effect on the data. The log shows
    // status 0, which stands for a connection broken on purpose.
    if (fault && fault->kind == FaultRule::Kind::Drop) {
        logRequest(req, 0, faultName, clock.elapsed());
        later(socket, wait, [](QTcpSocket* s) {
            // Cut off in the middle of the answer: a connection closed before any byte would be
            // sent again by most clients, and the failure would never show.
            s->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: "
                     "4096\r\n\r\n{\"IsSuccess\": tr");
            s->disconnectFromHost();
        });
        return true;
    }

    Reply reply;
    // This kind and the malformed one also replace the handler, so a purchase or edit that meets
    // them is not carried out.
    if (fault && fault->kind == FaultRule::Kind::Status) {
        reply = rejection(fault->status, fault->message);
    } else if (fault && fault->kind == FaultRule::Kind::Malformed) {
        // Cut off in the middle of an object but sent with status 200 and its true length, so the
        // failure appears in the JSON parser and not in the transfer.
        reply.body = "{\"IsSuccess\": true, \"Value\": {\"Data\": [{\"Id\": 1, ";
    } else {
        // Rejections thrown by the handlers arrive here and become ordinary replies.
        try {
            reply = dispatch(req);
        } catch (const HttpFail& f) {
            reply = rejection(f.status, f.message);
        }
        // Works on the real answer, so it has to follow the dispatch.
        if (fault && fault->kind == FaultRule::Kind::MissingKey)
            applyFault(*fault, reply);
    }
    // Comes before the cut below, so that a request for a range loses the connection halfway
    // through that range and not halfway through the file.
    applyRange(req, reply);
    if (fault && fault->kind == FaultRule::Kind::Cut && reply.status < 300) {
        // The real head and half of the body, then the connection closes: a transfer lost on the way.
        logRequest(req, 0, faultName, clock.elapsed());
        later(socket, wait, [reply](QTcpSocket* s) {
            QByteArray out =
                "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reason(reply.status) + "\r\n";
            out += "Content-Type: " + reply.contentType + "\r\n";
            // Announces the full length although only half is sent, which is how the client can
            // tell that the transfer is incomplete.
            out += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
            for (const auto& h : reply.headers)
                out += h.first + ": " + h.second + "\r\n";
            out += "\r\n" + reply.body.left(reply.body.size() / 2);
            s->write(out);
            s->flush();
            s->disconnectFromHost();
        });
        return true;
    }
    logRequest(req, reply.status, faultName, clock.elapsed());
    // Reading calls don't change what is saved, except the bank's return page, which settles an
    // order through a GET. Rejected requests are skipped. The save precedes the answer, so what
    // the client was told is already on disk unless writing failed.
    if ((req.method != QLatin1String("GET") || req.path.startsWith(QLatin1String("/bank/return/"))) &&
        reply.status < 400)
        saveState();
    // The delay of a slow rule is added to the drawn latency; the answer itself is the normal one.
    const int slow = fault && fault->kind == FaultRule::Kind::Slow ? fault->delayMs : 0;
    later(socket, wait + slow, [this, reply](QTcpSocket* s) { send(s, reply); });
    return true;
}

// Files (anything but JSON and pages) are served in ranges, as a player that seeks and a download
// that lost its connection ask for them.
void DevService::applyRange(const Request& req, Reply& reply) {
    // Only complete, successful answers can be cut into ranges; rejections, redirects, JSON and
    // pages pass unchanged.
    if (reply.status != 200 || reply.contentType.startsWith("application/json") ||
        reply.contentType.startsWith("text/html"))
        return;
    applyByteRange(req.headers.value("range"), reply);
}

// Sends an answer after ms milliseconds without letting it overtake an earlier one on the same
// connection, as HTTP/1.1 requires. If the first request waits 300 ms and the second 50 ms, the
// second is marked due at 50 but leaves at 300, right after the first.
void DevService::later(QTcpSocket* socket, int ms, std::function<void(QTcpSocket*)> answer) {
    auto& queue = m_pending[socket];
    // With no delay and nobody waiting the answer goes out at once. The entry that the lookup
    // above created is removed first, and the queue reference must not be used after that.
    if (ms <= 0 && queue.isEmpty()) {
        m_pending.remove(socket);
        answer(socket);
        return;
    }
    // The property makes sure that the signal is connected once per socket, however many answers
    // wait on it. When the socket dies its queue is dropped; a later socket could otherwise get
    // the same address and inherit it.
    if (!socket->property("devserviceWatched").toBool()) {
        socket->setProperty("devserviceWatched", true);
        connect(socket, &QObject::destroyed, this, [this, socket] { m_pending.remove(socket); });
    }
    // Shared by the queue and the timer, because either may let go first: the queue entry vanishes
    // with the socket while the timer still runs and sets the flag.
    auto pending = std::make_shared<Pending>();
    pending->answer = std::move(answer);
    queue.append(pending);
    // Turns null when the socket is deleted, which the timer checks before it touches the queue.
    // Passing this object as the timer's context also cancels the timer if the service goes away.
    QPointer<QTcpSocket> s(socket);
    QTimer::singleShot(std::max(ms, 0), this, [this, s, pending] {
        pending->due = true;
        if (!s)
            return;
        // Everything due at the head of the line goes out, in order; a later answer that is due
        // first waits for the ones before it.
        auto& line = m_pending[s.data()];
        while (!line.isEmpty() && line.constFirst()->due) {
            const auto next = line.takeFirst();
            // A client that gave up in the meantime (closed the connection) gets nothing.
            if (s->state() == QAbstractSocket::ConnectedState)
                next->answer(s);
        }
        if (line.isEmpty())
            m_pending.remove(s.data());
    });
}

void DevService::missingHandler(const QHttpServerRequest&, QTcpSocket* socket) {
    send(socket, rejection(404, QStringLiteral("یافت نشد")));
}

// Writes the status line, headers and body in one piece. The exact Content-Length lets the client
// find the end of the body on a connection that stays open. If the client has already left,
// nothing is written.
void DevService::send(QTcpSocket* socket, const Reply& reply, bool close) {
    if (!socket || socket->state() != QAbstractSocket::ConnectedState)
        return;
    QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reason(reply.status) + "\r\n";
    out += "Content-Type: " + reply.contentType + "\r\n";
    out += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    for (const auto& h : reply.headers)
        out += h.first + ": " + h.second + "\r\n";
    out += close ? "Connection: close\r\n\r\n" : "Connection: keep-alive\r\n\r\n";
    out += reply.body;
    socket->write(out);
    // The flush pushes the answer out before the orderly disconnect begins.
    if (close) {
        socket->flush();
        socket->disconnectFromHost();
    }
}

// Removes the key at every depth, in objects and in arrays of objects.
static void removeKey(QJsonValue& v, const QString& name) {
    if (v.isObject()) {
        QJsonObject o = v.toObject();
        o.remove(name);
        for (auto it = o.begin(); it != o.end(); ++it) {
            // Qt's JSON values are copies, so the changed child has to be written back into its
            // parent, and the parent into v; otherwise the removal below the top level would be
            // lost.
            QJsonValue child = it.value();
            removeKey(child, name);
            it.value() = child;
        }
        v = o;
    } else if (v.isArray()) {
        QJsonArray a = v.toArray();
        for (qsizetype i = 0; i < a.size(); ++i) {
            QJsonValue child = a[i];
            removeKey(child, name);
            a[i] = child;
        }
        v = a;
    }
}

// Spoils a JSON reply by leaving out one key. Pictures, files and pages are not JSON objects and
// stay as they are.
void DevService::applyFault(const FaultRule& rule, Reply& reply) {
    const QJsonDocument doc = QJsonDocument::fromJson(reply.body);
    if (!doc.isObject())
        return;
    QJsonObject o = doc.object();
    // IsSuccess belongs to the envelope, so it is removed there. Any other key is looked for
    // inside Value only.
    if (rule.key == QLatin1String("IsSuccess")) {
        o.remove(rule.key);
    } else {
        // A rejection has no Value; this then reads as undefined, and inserting undefined adds no
        // key, so the reply keeps its shape.
        QJsonValue v = o.value(QStringLiteral("Value"));
        removeKey(v, rule.key);
        o.insert(QStringLiteral("Value"), v);
    }
    reply.body = QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// Serves two independent outputs: a short line on stdout when verbose, and a JSON record in the
// log file when one is open. A status of 0 marks an answer that a fault broke off. The time covers
// the handling and not the artificial delay.
void DevService::logRequest(const Request& req, int status, const QString& fault, qint64 ms) {
    if (m_options.verbose)
        QTextStream(stdout) << req.method << ' ' << req.path << " -> " << status
                            << (fault.isEmpty() ? QString() : QStringLiteral(" (") + fault + QLatin1Char(')'))
                            << Qt::endl;
    if (!m_log.isOpen())
        return;
    // Values of the query are logged except the exam reference, which opens an exam without a
    // token; bodies never are (codes, tokens and uploads travel there), only their keys.
    QJsonObject query;
    for (const auto& item : req.query.queryItems(QUrl::FullyDecoded))
        query.insert(item.first, item.first == QLatin1String("Id") || item.first == QLatin1String("RefId")
                                     ? QStringLiteral("***")
                                     : item.second);
    QJsonArray bodyKeys;
    for (auto it = req.json.begin(); it != req.json.end(); ++it)
        bodyKeys.append(it.key());
    // One object per line, so the log can be read line by line. The auth field tells only whether
    // a token was present and known, not which one.
    QJsonObject line{{QStringLiteral("time"), QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)},
                     {QStringLiteral("method"), req.method},
                     {QStringLiteral("path"), req.path},
                     {QStringLiteral("query"), query},
                     {QStringLiteral("bodyKeys"), bodyKeys},
                     {QStringLiteral("auth"), req.token.isEmpty() ? QStringLiteral("none")
                                              : req.tokenInvalid  ? QStringLiteral("invalid")
                                                                  : QStringLiteral("valid")},
                     {QStringLiteral("status"), status},
                     {QStringLiteral("ms"), ms}};
    if (!fault.isEmpty())
        line.insert(QStringLiteral("fault"), fault);
    m_log.write(QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n');
    // Flushed after every line so that the log can be followed while the service runs.
    m_log.flush();
}

// Lets tests read the last code and manage fault rules. Both the host name, checked earlier, and
// the sender's address here have to belong to this machine. The second path segment selects the
// function.
DevService::Reply DevService::control(Request& req) {
    if (!req.remote.isLoopback())
        fail(403, QStringLiteral("control is open to this machine only"));
    const QString what = req.segments.value(1);
    if (what == QLatin1String("health"))
        return ok(QJsonObject{{QStringLiteral("Courses"), int(m_data.courses.size())}});
    if (what == QLatin1String("otp") && req.method == QLatin1String("GET")) {
        // This is the code issued last for the number. It stays readable after it has been used or
        // has expired, and the sign-in check alone decides whether it still counts.
        const QString code = m_lastCodes.value(req.query.queryItemValue(QStringLiteral("mobile")));
        if (code.isEmpty())
            fail(404, QStringLiteral("no code sent to that number"));
        return ok(QJsonObject{{QStringLiteral("Code"), code}});
    }
    if (what == QLatin1String("faults")) {
        if (req.method == QLatin1String("GET")) {
            QJsonArray a;
            for (const FaultRule& r : m_faults)
                a.append(r.toJson());
            return ok(a);
        }
        if (req.method == QLatin1String("POST")) {
            QString error;
            // The same parser as for the start options, so the same defaults and limits apply; its
            // message goes back with status 400.
            auto rule = FaultRule::fromJson(req.json, &error);
            if (!rule)
                fail(400, error);
            rule->id = m_nextFaultId++;
            m_faults.prepend(*rule); // the newest rule wins
            return ok(rule->toJson());
        }
        if (req.method == QLatin1String("DELETE")) {
            // With an id in the path one rule goes, and an unknown id gives 404. Without an id all
            // rules are removed, and that succeeds even if there were none.
            if (req.segments.size() > 2) {
                const int id = segmentInt(req.segments, 2);
                if (!m_faults.removeIf([id](const FaultRule& r) { return r.id == id; }))
                    fail(404, QStringLiteral("no such fault"));
            } else {
                m_faults.clear();
            }
            return ok();
        }
        fail(405, QStringLiteral("method not allowed"));
    }
    fail(404, QStringLiteral("unknown control"));
}

// ---------------------------------------------------------------------------------------------
// Routing

DevService::Reply DevService::dispatch(Request& req) {
    // Paths are compared with regard to case, unlike those in fault rules. The prefixes end in a
    // slash, so "/v1/Trainings" alone matches none of them and ends in the 404 at the bottom.
    const QString& p = req.path;
    // This answer is a plain object without the IsSuccess envelope. The version comes from the
    // start option, else from the seed, else it is 1.0.0.
    if (p == QLatin1String("/apps/version.json")) {
        const QString latest =
            m_options.latestVersion.isEmpty()
                ? m_data.seed[QLatin1String("latestVersion")].toString(QStringLiteral("1.0.0"))
                : m_options.latestVersion;
        Reply r;
        r.body = QJsonDocument(
                     QJsonObject{{QStringLiteral("isForce"), m_options.forceUpdate},
                                 {QStringLiteral("latestVersion"), latest},
                                 {QStringLiteral("apkUrl"), req.base + QStringLiteral("/apps/download")},
                                 {QStringLiteral("winUrl"), req.base + QStringLiteral("/apps/download")}})
                     .toJson(QJsonDocument::Compact);
        return r;
    }
    if (p == QLatin1String("/apps/download"))
        return html(QStringLiteral("دریافت نیوارو"),
                    QStringLiteral("<p>این نسخه آزمایشی است؛ نسخه تازه‌ای "
                                   "برای دریافت وجود ندارد.</p>"));
    // Long Persian texts: the formatter does not settle on one layout for them.
    // clang-format off
    if (p == QLatin1String("/") || p.isEmpty())
        return html(QStringLiteral("سرویس آزمایشی نیوارو"),
                    QStringLiteral("<p>این سرویس محلی داده‌های نمایشی برنامه نیوارو را ارائه "
                                   "می‌دهد.</p>"));
    // clang-format on
    if (p.startsWith(QLatin1String("/media/")) || p.startsWith(QLatin1String("/uploads/")) ||
        p.startsWith(QLatin1String("/bank/")) || p.startsWith(QLatin1String("/classes/")) ||
        p.startsWith(QLatin1String("/promo")))
        return files(req);
    if (p.startsWith(QLatin1String("/v1/Identities/")))
        return identities(req);
    if (p.startsWith(QLatin1String("/v1/Contents/")))
        return contents(req);
    // Several prefixes look alike: "/v1/OnlineExams/" holds the calls made with a token,
    // "/OnlineExams/" those on the site's own address. Matching from the start of the path keeps
    // them apart.
    if (p.startsWith(QLatin1String("/v1/Trainings/")))
        return trainings(req);
    if (p.startsWith(QLatin1String("/v1/OnlineExams/")))
        return onlineExams(req);
    if (p.startsWith(QLatin1String("/OnlineExams/")))
        return siteExams(req);
    if (p.startsWith(QLatin1String("/v1/Financials/")))
        return financials(req);
    if (p.startsWith(QLatin1String("/v1/BasicDefinitions/")))
        return basicDefinitions(req);
    fail(404, QStringLiteral("یافت نشد"));
}

// Called after the path has been recognised, so that an existing address with the wrong method
// gives 405 and an unknown one 404.
static void expectMethod(const DevService::Request& req, const char* method) {
    if (req.method != QLatin1String(method))
        fail(405, QStringLiteral("روش درخواست مجاز نیست"));
}

// Returns the stored student, so changes through the pointer are kept. The token check has to come
// first, because indexing with an empty number would create an empty student. The pointer is never
// null; a request without a valid token has already left with 401.
DevService::User* DevService::requireUser(const Request& req) {
    if (req.token.isEmpty() || req.tokenInvalid)
        fail(401, QStringLiteral("کلید دسترسی معتبر نیست"));
    return &m_users[req.userMobile];
}

// Null means a guest. A token that was sent but is unknown still gives 401 instead of guest data,
// so the client notices that it has to sign in again.
DevService::User* DevService::optionalUser(const Request& req) {
    if (req.token.isEmpty())
        return nullptr;
    return requireUser(req);
}

QString DevService::media(const Request& req, const QString& name) const {
    return req.base + QStringLiteral("/media/") + name;
}

// With distinct pictures switched on, "?v=7" gives every item an address of its own although the
// file served is the same, because the file handler looks at the path only. A client that caches
// by address then loads each picture separately.
QString DevService::itemPicture(const Request& req, const QString& name, int id) const {
    return m_options.distinctPictures ? media(req, name) + QStringLiteral("?v=%1").arg(id) : media(req, name);
}

// ---------------------------------------------------------------------------------------------
// Sign-in and profile

QString DevService::issueCode(const QString& mobile, bool forRegister, const QString& hashId) {
    // The upper bound is excluded, so codes run from 10000 to 99999 and have five digits with no
    // leading zero.
    const QString code = QStringLiteral("%1").arg(QRandomGenerator::system()->bounded(10000, 100000));
    // A resend passes the existing hash. The insert then replaces that entry, so the old code
    // stops working and both the lifetime and the attempt counter start again.
    const QString hash = hashId.isEmpty() ? newSecret(16) : hashId;
    m_otps.insert(hash,
                  Otp{mobile, code, QDateTime::currentDateTimeUtc().addSecs(kCodeSeconds), forRegister, 0});
    m_lastCodes.insert(mobile, code);
    // The one place where a code is shown: this is a local demo and nobody sends text messages.
    QTextStream(stdout) << "one-time code for " << mobile << (forRegister ? " (new account): " : ": ") << code
                        << Qt::endl;
    return hash;
}

// Ids of 0 are the internal sign for "not set" and go out as null, along with the level name. The
// token is added only right after a sign-in; profile reads leave it out.
QJsonObject DevService::userJson(const User& u, const QString& base, bool withToken,
                                 const QString& token) const {
    // Derived from the number, so a student keeps one of the six pictures, avatar_0 to avatar_5,
    // without storing a choice.
    const int avatar = int(qHash(u.mobile) % 6);
    QJsonObject o{
        {QStringLiteral("PersonalPicPath"), base + QStringLiteral("/media/avatar_%1.jpg").arg(avatar)},
        {QStringLiteral("UserName"), u.mobile},
        {QStringLiteral("FirstName"), u.firstName},
        {QStringLiteral("LastName"), u.lastName},
        {QStringLiteral("LevelId"), u.levelId > 0 ? QJsonValue(u.levelId) : QJsonValue()},
        {QStringLiteral("Gender"), u.gender ? QJsonValue(*u.gender) : QJsonValue()},
        {QStringLiteral("CityId"), u.cityId > 0 ? QJsonValue(u.cityId) : QJsonValue()},
        {QStringLiteral("ProvinceId"), u.provinceId > 0 ? QJsonValue(u.provinceId) : QJsonValue()},
        {QStringLiteral("LevelName"), u.levelId > 0 ? QJsonValue(m_data.levelName(u.levelId)) : QJsonValue()},
        {QStringLiteral("HasAccessToVIP"), u.vip}};
    if (!u.nationalCode.isEmpty())
        o.insert(QStringLiteral("NationalCode"), u.nationalCode);
    if (withToken)
        o.insert(QStringLiteral("Token"), token);
    return o;
}

// Handles codes, sign-in, registration and the profile. The usual path is: request a code and get
// a hash, send the hash back with the code, receive a token. The small helpers at the top reject
// by throwing, so code after them can rely on valid values.
DevService::Reply DevService::identities(Request& req) {
    static const QRegularExpression mobileRx(QStringLiteral("^09[0-9]{9}$"));
    // What follows the prefix is compared as a whole, so further path segments make an address
    // unknown.
    const QString rest = req.path.mid(int(qstrlen("/v1/Identities/")));
    // The number has to be eleven digits beginning with 09; it is the key of the user table, so
    // only this one form is let in. The key name varies between calls.
    auto mobileOf = [&](const QString& k) {
        const QString m = bodyText(req.json, k).trimmed();
        if (!mobileRx.match(m).hasMatch())
            fail(400, QStringLiteral("شماره موبایل معتبر نیست"));
        return m;
    };
    // Accepts a code once. The hash has to exist and belong to the same number and purpose, so a
    // sign-in code cannot complete a registration. An entry that has expired or was tried too
    // often is removed, while a wrong guess only counts and leaves it for another try.
    auto checkCode = [&](const QString& hash, const QString& mobile, bool forRegister) {
        auto it = m_otps.find(hash);
        if (it == m_otps.end() || it->mobile != mobile || it->forRegister != forRegister)
            fail(400, QStringLiteral("کد تایید معتبر نیست، دوباره درخواست کنید"));
        if (it->expires < QDateTime::currentDateTimeUtc()) {
            m_otps.erase(it);
            fail(400, QStringLiteral("کد تایید منقضی شده است"));
        }
        // Counted before the comparison. Guesses 1 to 5 are compared; the sixth raises the counter
        // to 6 and is refused even if it is right.
        if (++it->attempts > kCodeAttempts) {
            m_otps.erase(it);
            fail(400, QStringLiteral("تعداد تلاش‌ها بیش از حد مجاز است"));
        }
        if (bodyText(req.json, QStringLiteral("ConfirmCode")).trimmed() != it->code)
            fail(400, QStringLiteral("کد تایید اشتباه است"));
        // Removed on success, so the same code cannot be used for a second sign-in.
        m_otps.erase(it);
    };
    // Issues a new token and stores only its digest, so this reply is the one time the token
    // itself is sent. Earlier tokens of the student stay valid, which allows several devices. The
    // user object sits in a second Value inside the envelope's Value.
    auto signIn = [&](User& u) {
        const QString token = newSecret(32);
        m_tokens.insert(tokenKey(token), u.mobile);
        return ok(QJsonObject{{QStringLiteral("Value"), userJson(u, req.base, true, token)}});
    };

    if (rest == QLatin1String("ConfirmationCodes/AddForLogin")) {
        expectMethod(req, "POST");
        const QString mobile = mobileOf(QStringLiteral("userName"));
        if (!m_users.contains(mobile)) {
            // An unknown number is a normal answer, not an error: the client then registers.
            Reply r = rejection(200, QStringLiteral("کاربری با این شماره ثبت نشده است"));
            return r;
        }
        const QString hash = issueCode(mobile, false);
        return ok(QJsonObject{{QStringLiteral("RemainingTimeToExpire"), kCodeSeconds},
                              {QStringLiteral("HashId"), hash}});
    }
    if (rest == QLatin1String("ConfirmationCodes/AddForRegister")) {
        expectMethod(req, "POST");
        const QString mobile = mobileOf(QStringLiteral("userName"));
        // The counterpart of the login call: a number that already has an account is refused
        // before a code is made.
        if (m_users.contains(mobile))
            fail(400, QStringLiteral("این شماره قبلا ثبت شده است"));
        const QString hash = issueCode(mobile, true);
        return ok(QJsonObject{{QStringLiteral("RemainingTimeToExpire"), kCodeSeconds},
                              {QStringLiteral("HashId"), hash}});
    }
    if (rest == QLatin1String("ConfirmationCodes/ReSendCode")) {
        expectMethod(req, "POST");
        const QString mobile = mobileOf(QStringLiteral("UserName"));
        const QString hash = bodyText(req.json, QStringLiteral("HashId"));
        const auto it = m_otps.constFind(hash);
        // The hash has to belong to the same number. An expired entry that nobody has tried since
        // is still in the table, so it can be renewed this way.
        if (it == m_otps.cend() || it->mobile != mobile)
            fail(400, QStringLiteral("درخواست کد معتبر نیست"));
        // Keeps the purpose of the first request and the same hash, so the client can go on with
        // what it already holds.
        issueCode(mobile, it->forRegister, hash);
        return ok(QJsonObject{{QStringLiteral("RemainingTimeToExpire"), kCodeSeconds},
                              {QStringLiteral("HashId"), hash}});
    }
    if (rest == QLatin1String("Account/LoginWithMobNo")) {
        expectMethod(req, "POST");
        const QString mobile = mobileOf(QStringLiteral("UserName"));
        checkCode(bodyText(req.json, QStringLiteral("HashId")), mobile, false);
        // The student is there, because login codes are issued for known numbers only and no call
        // here removes a student.
        return signIn(m_users[mobile]);
    }
    if (rest == QLatin1String("ConfirmationCodes/ConfirmAndAddUser")) {
        expectMethod(req, "POST");
        const QString mobile = mobileOf(QStringLiteral("UserName"));
        // Asked again although the code request already did, since the number may have been
        // registered between the two calls.
        if (m_users.contains(mobile))
            fail(400, QStringLiteral("این شماره قبلا ثبت شده است"));
        const QString first = bodyText(req.json, QStringLiteral("FirstName")).trimmed();
        const QString last = bodyText(req.json, QStringLiteral("LastName")).trimmed();
        if (first.isEmpty() || last.isEmpty())
            fail(400, QStringLiteral("نام و نام خانوادگی را وارد کنید"));
        // The password only has to be present and match its repetition. It isn't stored, and
        // signing in later works with a code.
        const QString password = bodyText(req.json, QStringLiteral("Password"));
        if (password.isEmpty() || password != bodyText(req.json, QStringLiteral("RePassword")))
            fail(400, QStringLiteral("رمز عبور و تکرار آن یکسان نیستند"));
        const int levelId = bodyInt(req.json, QStringLiteral("levelId")).value_or(0);
        const int cityId = bodyInt(req.json, QStringLiteral("cityId")).value_or(0);
        const auto gender = bodyInt(req.json, QStringLiteral("gender"));
        // A missing level was read as 0, which has no name, so this one check covers both missing
        // and unknown levels.
        if (m_data.levelName(levelId).isEmpty())
            fail(400, QStringLiteral("پایه تحصیلی معتبر نیست"));
        // The province is worked out from the city, so the two always fit together. City ids start
        // at 1, hence a missing city, read as 0, finds no province and is rejected.
        int provinceId = 0;
        for (const Province& p : m_data.provinces)
            for (const auto& c : p.cities)
                if (c.first == cityId)
                    provinceId = p.id;
        if (provinceId == 0)
            fail(400, QStringLiteral("شهر معتبر نیست"));
        if (!gender || (*gender != 0 && *gender != 1))
            fail(400, QStringLiteral("جنسیت معتبر نیست"));
        // Last of all checks on purpose: a mistake elsewhere in the form is reported first and
        // costs neither the code nor one of the attempts.
        checkCode(bodyText(req.json, QStringLiteral("HashId")), mobile, true);
        User u;
        u.mobile = mobile;
        u.firstName = first;
        u.lastName = last;
        u.levelId = levelId;
        u.cityId = cityId;
        u.provinceId = provinceId;
        u.gender = *gender;
        // Inserted before signing in, because the token entry refers to the number of a stored
        // student.
        m_users.insert(mobile, u);
        return signIn(m_users[mobile]);
    }
    if (rest == QLatin1String("StudentUserProfile")) {
        expectMethod(req, "GET");
        return ok(userJson(*requireUser(req), req.base, false));
    }
    if (rest == QLatin1String("StudentUserProfile/EditProfile")) {
        expectMethod(req, "POST");
        User* u = requireUser(req);
        const QString first = bodyText(req.json, QStringLiteral("firstName")).trimmed();
        const QString last = bodyText(req.json, QStringLiteral("lastName")).trimmed();
        if (first.isEmpty() || last.isEmpty())
            fail(400, QStringLiteral("نام و نام خانوادگی را وارد کنید"));
        // Optional: an empty national code passes the check, and the stored one is then left alone
        // further down.
        const QString national = bodyText(req.json, QStringLiteral("nationalCode")).trimmed();
        static const QRegularExpression nationalRx(QStringLiteral("^[0-9]{10}$"));
        if (!national.isEmpty() && !nationalRx.match(national).hasMatch())
            fail(400, QStringLiteral("کد ملی معتبر نیست"));
        // Level, city and gender may be left out or null, which keeps the stored value; a value
        // that is given has to be valid.
        if (const auto level = bodyInt(req.json, QStringLiteral("levelId"))) {
            if (m_data.levelName(*level).isEmpty())
                fail(400, QStringLiteral("پایه تحصیلی معتبر نیست"));
            u->levelId = *level;
        }
        if (const auto city = bodyInt(req.json, QStringLiteral("cityId"))) {
            int provinceId = 0;
            for (const Province& p : m_data.provinces)
                for (const auto& c : p.cities)
                    if (c.first == *city)
                        provinceId = p.id;
            if (provinceId == 0)
                fail(400, QStringLiteral("شهر معتبر نیست"));
            u->cityId = *city;
            // Always set together with the city, so the profile can't show a province that the
            // city doesn't lie in.
            u->provinceId = provinceId;
        }
        if (const auto gender = bodyInt(req.json, QStringLiteral("gender"))) {
            if (*gender != 0 && *gender != 1)
                fail(400, QStringLiteral("جنسیت معتبر نیست"));
            u->gender = *gender;
        }
        u->firstName = first;
        u->lastName = last;
        if (!national.isEmpty())
            u->nationalCode = national;
        return ok();
    }
    fail(404, QStringLiteral("یافت نشد"));
}

// Serves the choices for the address fields. Ids go out as strings in Value/Text pairs, the form
// that the level and lesson lists use too.
DevService::Reply DevService::basicDefinitions(Request& req) {
    expectMethod(req, "GET");
    const QString what = req.segments.value(2);
    if (what == QLatin1String("Provinces") && req.segments.size() == 3) {
        QJsonArray a;
        for (const Province& p : m_data.provinces)
            a.append(QJsonObject{{QStringLiteral("Value"), QString::number(p.id)},
                                 {QStringLiteral("Text"), p.name}});
        return ok(a);
    }
    if (what == QLatin1String("Cities") && req.segments.size() == 4) {
        // An id that matches no province leaves the loop without a return and ends in the 404
        // below.
        const int id = segmentInt(req.segments, 3);
        for (const Province& p : m_data.provinces)
            if (p.id == id) {
                QJsonArray a;
                for (const auto& c : p.cities)
                    a.append(QJsonObject{{QStringLiteral("Value"), QString::number(c.first)},
                                         {QStringLiteral("Text"), c.second}});
                return ok(a);
            }
    }
    fail(404, QStringLiteral("یافت نشد"));
}

// ---------------------------------------------------------------------------------------------
// Records

bool DevService::hasCourseAccess(const User* u, const CourseItem& c) const {
    return u && u->courses.contains(c.id);
}

// Owning the whole course covers all its meetings; otherwise the single meeting has to be owned.
// The meeting's number is not compared with the course's meeting count, so callers taking an id
// from a request have to check that themselves.
bool DevService::hasMeetingAccess(const User* u, int meetingId) const {
    const CourseItem* c = m_data.course(DemoData::meetingCourse(meetingId));
    if (!u || !c)
        return false;
    return u->courses.contains(c->id) || u->meetings.contains(meetingId);
}

QJsonObject DevService::modal(const Request& req, int id) const {
    QJsonObject o{{QStringLiteral("Id"), id},
                  {QStringLiteral("Title"), QStringLiteral("این محتوا ویژه اعضای VIP است")},
                  {QStringLiteral("PicPath"), media(req, QStringLiteral("notice.jpg"))},
                  {QStringLiteral("Link"), req.base + QStringLiteral("/promo/vip")}};
    // Only even ids carry a button title, so the demo data contains notices of both shapes.
    if (id % 2 == 0)
        o.insert(QStringLiteral("ButtonTitle"), QStringLiteral("عضویت VIP"));
    return o;
}

QJsonObject DevService::courseJson(const Request& req, const CourseItem& c) const {
    return {{QStringLiteral("Id"), c.id},
            {QStringLiteral("Name"), c.name},
            {QStringLiteral("LogoPicPath"),
             itemPicture(req, QStringLiteral("course_%1.jpg").arg(c.picture), c.id)},
            {QStringLiteral("BannerPicPath"),
             itemPicture(req, QStringLiteral("course_%1.jpg").arg(c.picture), c.id)},
            {QStringLiteral("DiscountPercent"), c.discountPercent},
            {QStringLiteral("DiscountPrice"), c.discountPrice},
            {QStringLiteral("Price"), c.price},
            {QStringLiteral("LevelName"), m_data.levelName(c.levelId)},
            {QStringLiteral("IsVIPGift"), c.vipGift}};
}

// Much the same record as for a course, but with exam pictures and without the VIP gift flag.
QJsonObject DevService::examGroupJson(const Request& req, const CourseItem& c) const {
    return {
        {QStringLiteral("Id"), c.id},
        {QStringLiteral("Name"), c.name},
        {QStringLiteral("LevelName"), m_data.levelName(c.levelId)},
        {QStringLiteral("LogoPicPath"), itemPicture(req, QStringLiteral("exam_%1.jpg").arg(c.picture), c.id)},
        {QStringLiteral("BannerPicPath"),
         itemPicture(req, QStringLiteral("exam_%1.jpg").arg(c.picture), c.id)},
        {QStringLiteral("DiscountPercent"), c.discountPercent},
        {QStringLiteral("DiscountPrice"), c.discountPrice},
        {QStringLiteral("Price"), c.price}};
}

// Only the logo gets the per-item address; groups with the same picture number share one banner
// address.
QJsonObject DevService::bookletGroupJson(const Request& req, const GroupItem& g) const {
    return {{QStringLiteral("BookletGroupId"), g.id},
            {QStringLiteral("Title"), g.title},
            {QStringLiteral("LevelName"), m_data.levelName(g.levelId)},
            {QStringLiteral("LogoPicPath"),
             itemPicture(req, QStringLiteral("booklet_%1.jpg").arg(g.picture), g.id)},
            {QStringLiteral("BannerPicPath"), media(req, QStringLiteral("booklet_%1.jpg").arg(g.picture))}};
}

QJsonObject DevService::questionGroupJson(const Request& req, const GroupItem& g) const {
    return {{QStringLiteral("SampleQuestionGroupId"), g.id},
            {QStringLiteral("Title"), g.title},
            {QStringLiteral("LevelName"), m_data.levelName(g.levelId)},
            {QStringLiteral("LogoPicPath"),
             itemPicture(req, QStringLiteral("question_%1.jpg").arg(g.picture), g.id)},
            {QStringLiteral("BannerPicPath"), media(req, QStringLiteral("question_%1.jpg").arg(g.picture))}};
}

// A null user is a guest: nothing is a favourite and VIP videos come without an address. Most
// lists pass null even for signed-in students, so only the detail page, its similar videos and the
// favourites reflect the student.
QJsonObject DevService::videoJson(const Request& req, const VideoItem& v, const User* u) const {
    QJsonObject o{
        {QStringLiteral("TrainingVideoId"), v.id},
        {QStringLiteral("Title"), v.title},
        {QStringLiteral("PosterLink"), itemPicture(req, QStringLiteral("video_%1.jpg").arg(v.picture), v.id)},
        // A VIP video's address goes only to students who may play it.
        {QStringLiteral("VideoLink"),
         v.vip && !(u && u->vip) ? QString() : media(req, QStringLiteral("sample.mp4"))},
        {QStringLiteral("IsVIP"), v.vip},
        {QStringLiteral("LevelName"), m_data.levelName(v.levelId)},
        {QStringLiteral("IsFavorite"), u && u->favVideos.contains(v.id)}};
    // The notice goes with every VIP video, whether or not this student may play it.
    if (v.vip)
        o.insert(QStringLiteral("ApplicationModal"), modal(req, v.id));
    return o;
}

// A booklet or sample question: file ids are the group id times 100 plus the file's number.
QJsonObject DevService::fileJson(const Request& req, const GroupItem& g, int index, bool booklet,
                                 const User* u) const {
    // File 2 of group 7 becomes 702, and the favourites split that number again to find the group
    // and the file.
    const int id = DemoData::meetingId(g.id, index);
    // The last file of each group is the VIP one: in a group of four, files 1 to 3 are open and
    // file 4 is VIP, not marked as downloadable, and accompanied by a notice.
    const bool vip = index == g.fileCount;
    const QJsonObject titles = m_data.seed[QLatin1String("titles")].toObject();
    // All files of a kind share the first title pattern of the seed and differ only in the number
    // put into it. A seed without patterns gives empty titles.
    const QString title =
        titles[QLatin1String(booklet ? "booklet" : "question")].toArray().at(0).toString().replace(
            QLatin1String("{n}"), QString::number(index));
    QJsonObject o{
        {booklet ? QStringLiteral("BookletId") : QStringLiteral("SampleQuestionId"), id},
        {QStringLiteral("Title"), title},
        {QStringLiteral("Description"),
         m_data.text(QStringLiteral("descriptions"), QStringLiteral("booklet"))},
        {QStringLiteral("FilePath"),
         media(req, booklet ? QStringLiteral("booklet.pdf") : QStringLiteral("question.pdf"))},
        {QStringLiteral("IsFavorite"), u && (booklet ? u->favBooklets : u->favQuestions).contains(id)},
        {QStringLiteral("IsVip"), vip},
        {QStringLiteral("IsDownloadable"), !vip},
        {QStringLiteral("BookletGroupId"), g.id},
        {QStringLiteral("BookletGroupName"), g.title},
        {QStringLiteral("LevelId"), g.levelId},
        {QStringLiteral("LevelName"), m_data.levelName(g.levelId)}};
    if (vip)
        o.insert(QStringLiteral("ApplicationModal"), modal(req, id));
    return o;
}

// Builds the full page of a course or an exam group: one record per meeting, up to six similar
// items and what the student owns. Both kinds share most keys; the exam flag decides which extra
// ones are added. A null user gets the same page with no access.
QJsonObject DevService::courseDetailJson(const Request& req, const CourseItem& c, const User* u) const {
    const bool exam = c.category == 2;
    QJsonArray available;
    QJsonArray meetings;
    for (int k = 1; k <= c.meetingCount; ++k) {
        const int mid = DemoData::meetingId(c.id, k);
        // Lists only meetings bought one by one. Ownership of the whole course is reported
        // separately as IsAccessToEntireCourse and leaves this list unchanged.
        if (u && u->meetings.contains(mid))
            available.append(mid);
        const int price = m_data.meetingPrice(c, k);
        // The course's percentage is applied to the rounded meeting price: 188000 less 35 % is
        // 122200. The checkout uses the same formula, and both have to change together or the
        // student would see one price and pay another.
        const int discountPrice = int(std::lround(price * (100 - c.discountPercent) / 100.0));
        // Meetings lie a week apart around today: number 1 was seven days ago, number 2 is today
        // and number 3 is a week ahead, so past and coming ones both appear.
        QJsonObject m{{QStringLiteral("Id"), mid},
                      {QStringLiteral("CourseId"), c.id},
                      {QStringLiteral("Name"), m_data.meetingName(mid)},
                      {QStringLiteral("Price"), price},
                      {QStringLiteral("DiscountPrice"), discountPrice},
                      {QStringLiteral("DiscountPercent"), c.discountPercent},
                      {QStringLiteral("StartDateTime"), examDate(k * 7 - 14, 16)},
                      {QStringLiteral("TeacherFullName"), m_data.teachers[c.teacher]}};
        if (!exam) {
            m.insert(QStringLiteral("HasBooklet"), true);
            m.insert(QStringLiteral("HasExam"), true);
            m.insert(QStringLiteral("HasHomework"), true);
            m.insert(QStringLiteral("HasVideo"), true);
        } else {
            const int examId = DemoData::subExamId(mid);
            const ExamPlan plan = examPlan(examId);
            // The key is "mobile/exam id", as everywhere sessions are looked up. A guest yields a
            // key without a number, which no session has.
            const auto s = m_sessions.constFind((u ? u->mobile : QString()) + QLatin1Char('/') +
                                                QString::number(examId));
            // Reads the stored flag only. It is set when the student hands in, or by the first
            // timed exam call that arrives after the time is up.
            const bool finalized = s != m_sessions.cend() && s->finalized;
            m.insert(QStringLiteral("EndDateTime"), examDate(k * 7 - 7, 22));
            m.insert(QStringLiteral("RessAccessTime"), examDate(k * 7 - 6, 8));
            // Seconds are rounded up to whole minutes, so a 90 second exam shows 2 and not 1, and
            // a short test duration never shows 0.
            m.insert(QStringLiteral("CourseDuration"), (plan.totalSeconds + 59) / 60);
            m.insert(QStringLiteral("NumberQuestions"), QString::number(m_data.questions.size()));
            m.insert(QStringLiteral("OnlineExamId"), examId);
            m.insert(QStringLiteral("QuestionsPdf"), media(req, QStringLiteral("question.pdf")));
            m.insert(QStringLiteral("QuestionsPdfTitle"),
                     plan.twoBooklets ? QStringLiteral("دفترچه اختصاصی") : QStringLiteral("دفترچه سوالات"));
            // The second booklet's keys exist only where the exam has two; the title of the first
            // changes with it.
            if (plan.twoBooklets) {
                m.insert(QStringLiteral("QuestionsPdf_2"), media(req, QStringLiteral("question.pdf")));
                m.insert(QStringLiteral("QuestionsPdfTitle_2"), QStringLiteral("دفترچه عمومی"));
            }
            // Solutions go out as null until the student has finished, so they cannot be read
            // during the exam.
            m.insert(QStringLiteral("AnalysisVideoLink"),
                     finalized ? QJsonValue(media(req, QStringLiteral("sample.mp4"))) : QJsonValue());
            m.insert(QStringLiteral("PDFQuestionAnswer"),
                     finalized ? QJsonValue(media(req, QStringLiteral("answers.pdf"))) : QJsonValue());
            m.insert(QStringLiteral("HasNegativePoint"), k % 2 == 1);
            m.insert(QStringLiteral("IsShowQuestionAnswer"), finalized);
            m.insert(QStringLiteral("CanUserAccessRes"), finalized);
            m.insert(QStringLiteral("CanUserJoinExam"), canJoin(u, examId));
            m.insert(QStringLiteral("IsEnableSpecializedGeneralQuestions"), plan.twoBooklets);
        }
        meetings.append(m);
    }
    QJsonArray similar;
    // At most six others of the same category and level, in catalog order; the item itself is left
    // out.
    for (const CourseItem& o : m_data.courses) {
        if (similar.size() >= 6)
            break;
        if (o.id != c.id && o.category == c.category && o.levelId == c.levelId)
            similar.append(exam ? examGroupJson(req, o) : courseJson(req, o));
    }
    // The start and end dates need the day alone, so the text from examDate is cut at its first
    // space, which drops the hour.
    QJsonObject d{
        {QStringLiteral("StudentAccessToCourse"),
         QJsonObject{{QStringLiteral("IsAccessToEntireCourse"), hasCourseAccess(u, c)},
                     {QStringLiteral("AvalibleCourseMeetingIds"), available}}},
        {QStringLiteral("Id"), c.id},
        {QStringLiteral("Name"), c.name},
        {QStringLiteral("BannerPicPath"), media(req, exam ? QStringLiteral("exam_%1.jpg").arg(c.picture)
                                                          : QStringLiteral("course_%1.jpg").arg(c.picture))},
        {QStringLiteral("CourseTypeName"),
         exam ? (c.courseTypeId == 1 ? QStringLiteral("آزمون آنلاین") : QStringLiteral("آزمون حضوری"))
              : QStringLiteral("دوره ویدیویی")},
        {QStringLiteral("Price"), c.price},
        {QStringLiteral("DiscountPrice"), c.discountPrice},
        {QStringLiteral("DiscountPercent"), c.discountPercent},
        {QStringLiteral("TeacherFullName"), m_data.teachers[c.teacher]},
        {QStringLiteral("CourseCategoryType"), c.category},
        {QStringLiteral("CourseMeetings"), meetings},
        {QStringLiteral("SimilarCoures"), similar},
        {QStringLiteral("IsVIPGift"), c.vipGift},
        {QStringLiteral("AppDescription"),
         m_data.text(QStringLiteral("descriptions"), QStringLiteral("course"))},
        {QStringLiteral("Capacity"), 200},
        {QStringLiteral("CountCourseStudents"), 40 + c.id % 97},
        {QStringLiteral("CourseDuration"), c.meetingCount * 2},
        {QStringLiteral("LevelName"), m_data.levelName(c.levelId)},
        {QStringLiteral("LessonName"), m_data.lessonName(c.lessonId)},
        {QStringLiteral("Audience"), m_data.text(QStringLiteral("descriptions"), QStringLiteral("audience"))},
        {QStringLiteral("TeacherPicPath"), media(req, QStringLiteral("avatar_%1.jpg").arg(c.teacher % 6))},
        {QStringLiteral("StartDate"), examDate(-14, 16).section(QLatin1Char(' '), 0, 0)},
        {QStringLiteral("EndDate"), examDate(60, 16).section(QLatin1Char(' '), 0, 0)}};
    // The two kinds differ in this one key: exam groups tell online from in-person, while courses
    // give their number of meetings, as a string.
    if (exam)
        d.insert(QStringLiteral("CourseTypeId"), c.courseTypeId);
    else
        d.insert(QStringLiteral("CourseMeetingCount"), QString::number(c.meetingCount));
    return d;
}

// The course is used without a null check here and in the three builders for booklets, homework
// and quizzes, so callers have to make sure that the meeting's course exists. Item ids extend the
// meeting id by a digit: meeting 302 has videos 3021 and 3022.
QJsonObject DevService::meetingVideoJson(const Request& req, int meetingId) const {
    const CourseItem* c = m_data.course(DemoData::meetingCourse(meetingId));
    QJsonArray items;
    for (int k = 1; k <= 2; ++k)
        items.append(QJsonObject{
            {QStringLiteral("Id"), meetingId * 10 + k},
            {QStringLiteral("Title"), QStringLiteral("ویدیو بخش %1").arg(k)},
            {QStringLiteral("Description"),
             m_data.text(QStringLiteral("descriptions"), QStringLiteral("course"))},
            {QStringLiteral("BannerPicPath"), media(req, QStringLiteral("video_%1.jpg").arg(k % 3))},
            {QStringLiteral("Link"), media(req, QStringLiteral("sample.mp4"))}});
    return {{QStringLiteral("CourseName"), c->name},
            {QStringLiteral("CourseMeetingName"), m_data.meetingName(meetingId)},
            {QStringLiteral("CourseMeetingVideos"), items}};
}

QJsonObject DevService::meetingBookletJson(const Request& req, int meetingId) const {
    const CourseItem* c = m_data.course(DemoData::meetingCourse(meetingId));
    QJsonArray items;
    items.append(
        QJsonObject{{QStringLiteral("Id"), meetingId * 10 + 1},
                    {QStringLiteral("Title"), QStringLiteral("جزوه ") + m_data.meetingName(meetingId)},
                    {QStringLiteral("Description"),
                     m_data.text(QStringLiteral("descriptions"), QStringLiteral("booklet"))},
                    {QStringLiteral("FilePath"), media(req, QStringLiteral("booklet.pdf"))}});
    return {{QStringLiteral("CourseName"), c->name},
            {QStringLiteral("CourseMeetingName"), m_data.meetingName(meetingId)},
            {QStringLiteral("CourseMeetingBooklets"), items}};
}

// A meeting has exactly one homework, which is why the meeting id serves as its id. The stored
// answer is a path without a host; the base of the current request is put in front, so the link
// fits the address the client uses now.
QJsonObject DevService::homeworkItemJson(const Request& req, int meetingId, const User* u) const {
    const QString answer = u ? u->homeworkAnswers.value(meetingId) : QString();
    return {
        {QStringLiteral("Id"), meetingId},
        {QStringLiteral("Title"), QStringLiteral("تکلیف ") + m_data.meetingName(meetingId)},
        {QStringLiteral("ExpiredDate"), examDate(DemoData::meetingIndex(meetingId) * 7, 23)},
        {QStringLiteral("IsAnswered"), !answer.isEmpty()},
        {QStringLiteral("Description"),
         m_data.text(QStringLiteral("descriptions"), QStringLiteral("homework"))},
        {QStringLiteral("FilePath"), media(req, QStringLiteral("homework.pdf"))},
        {QStringLiteral("FilePathAnswered"), answer.isEmpty() ? QJsonValue() : QJsonValue(req.base + answer)},
        {QStringLiteral("Grade"), QJsonValue()}};
}

// Wraps the single homework in a list, since the client's format allows several per meeting.
QJsonObject DevService::meetingHomeworkJson(const Request& req, int meetingId, const User* u) const {
    const CourseItem* c = m_data.course(DemoData::meetingCourse(meetingId));
    return {{QStringLiteral("CourseName"), c->name},
            {QStringLiteral("CourseMeetingName"), m_data.meetingName(meetingId)},
            {QStringLiteral("CourseMeetingHomeworks"), QJsonArray{homeworkItemJson(req, meetingId, u)}}};
}

// Describes the one quiz of a meeting. Its dates run from yesterday to six days ahead, so it is
// open whenever the demo runs, and the answers stay null until it is finalized.
QJsonObject DevService::meetingQuizJson(const Request& req, int meetingId, const User* u) const {
    const CourseItem* c = m_data.course(DemoData::meetingCourse(meetingId));
    // Adds the digit 1 to the meeting id: meeting 302 has quiz 3021, from which the meeting can be
    // recovered by dividing by 10.
    const int examId = DemoData::quizExamId(meetingId);
    const ExamPlan plan = examPlan(examId);
    const auto s =
        m_sessions.constFind((u ? u->mobile : QString()) + QLatin1Char('/') + QString::number(examId));
    const bool finalized = s != m_sessions.cend() && s->finalized;
    QJsonObject quiz{{QStringLiteral("Name"), plan.name},
                     {QStringLiteral("StartDateTime"), examDate(-1, 8)},
                     {QStringLiteral("EndDateTime"), examDate(6, 22)},
                     {QStringLiteral("ResAccessTime"), examDate(0, 8)},
                     {QStringLiteral("IsFinalized"), finalized},
                     {QStringLiteral("HasNegativePoint"), false},
                     {QStringLiteral("AnalysisVideoLink"),
                      finalized ? QJsonValue(media(req, QStringLiteral("sample.mp4"))) : QJsonValue()},
                     {QStringLiteral("OnlineExamId"), examId},
                     {QStringLiteral("Duration"), (plan.totalSeconds + 59) / 60},
                     {QStringLiteral("OnlineExamQuestionCount"), 4},
                     {QStringLiteral("PDFQuestionAnswer"),
                      finalized ? QJsonValue(media(req, QStringLiteral("answers.pdf"))) : QJsonValue()},
                     {QStringLiteral("CanUserAccessRes"), finalized},
                     {QStringLiteral("CanUserJoinExam"), canJoin(u, examId)}};
    return {{QStringLiteral("CourseName"), c->name},
            {QStringLiteral("CourseMeetingName"), m_data.meetingName(meetingId)},
            {QStringLiteral("StudentOnlineExams"), QJsonArray{quiz}}};
}

// Class 1 is the free one and class 2 the student's own; the calls that hand out the links check
// for these same ids.
QJsonObject DevService::onlineClassJson(const Request& req, bool free) const {
    const QJsonObject seed =
        m_data.seed[free ? QLatin1String("freeOnlineClass") : QLatin1String("myOnlineClass")].toObject();
    return {{QStringLiteral("ClassId"), free ? 1 : 2},
            {QStringLiteral("PicPath"), media(req, QStringLiteral("class.jpg"))},
            {QStringLiteral("ParticipantsCount"), seed[QLatin1String("participants")].toInt()},
            {QStringLiteral("ClassName"), seed[QLatin1String("name")].toString()}};
}

// ---------------------------------------------------------------------------------------------
// Dashboard and search

QJsonObject DevService::contentsJson(const Request& req, int gradeId) const {
    // The section id joins grade and type, so the courses of grade 3 are section 301. The section
    // pages in trainings() take it apart again with / 100 and % 100, which works while type ids
    // stay below 100.
    auto head = [&](int typeId, bool withTitle = true) {
        QJsonObject o{{QStringLiteral("Id"), gradeId * 100 + typeId},
                      {QStringLiteral("Type"), kSectionTypes[typeId]},
                      {QStringLiteral("TypeId"), typeId}};
        if (withTitle)
            o.insert(QStringLiteral("Title"), sectionTitle(typeId));
        return o;
    };
    // Grade 0 is the home page and takes items of every level.
    auto levelOk = [&](int levelId) { return gradeId == 0 || levelId == gradeId; };
    // A dashboard row shows at most eight items; the section page behind it lists all of them.
    const int perRow = 8;

    QJsonArray courses, exams, booklets, questions, videos;
    for (const CourseItem& c : m_data.courses) {
        if (!levelOk(c.levelId))
            continue;
        if (c.category == 1 && courses.size() < perRow)
            courses.append(courseJson(req, c));
        if (c.category == 2 && exams.size() < perRow)
            exams.append(examGroupJson(req, c));
    }
    for (const GroupItem& g : m_data.bookletGroups)
        if (levelOk(g.levelId) && booklets.size() < perRow)
            booklets.append(bookletGroupJson(req, g));
    for (const GroupItem& g : m_data.questionGroups)
        if (levelOk(g.levelId) && questions.size() < perRow)
            questions.append(questionGroupJson(req, g));
    // Passed without a student, so VIP videos on the dashboard carry no address, whoever asks.
    for (const VideoItem& v : m_data.videos)
        if (levelOk(v.levelId) && videos.size() < perRow)
            videos.append(videoJson(req, v, nullptr));

    QJsonArray slides;
    for (int i = 0; i < m_data.slides.size(); ++i)
        slides.append(
            QJsonObject{{QStringLiteral("Id"), i + 1},
                        {QStringLiteral("Inx"), i},
                        {QStringLiteral("Title"), m_data.slides[i]},
                        {QStringLiteral("PichPath"), media(req, QStringLiteral("slide_%1.jpg").arg(i % 3))},
                        {QStringLiteral("Link"), req.base + QStringLiteral("/promo/slide-%1").arg(i + 1)}});
    QJsonArray banners;
    QJsonObject banner{{QStringLiteral("Title"), m_data.bannerTitles.value(0)},
                       {QStringLiteral("FirstPicPath"), media(req, QStringLiteral("banner_0.jpg"))},
                       {QStringLiteral("FirstLink"), req.base + QStringLiteral("/promo/banner-1")}};
    // One banner record holds one or two pictures. The second pair of keys appears only if the
    // seed has a second title, and further titles are not shown.
    if (m_data.bannerTitles.size() > 1) {
        banner.insert(QStringLiteral("SecondPicPath"), media(req, QStringLiteral("banner_1.jpg")));
        banner.insert(QStringLiteral("SecondLink"), req.base + QStringLiteral("/promo/banner-2"));
    }
    banners.append(banner);
    QJsonArray top;
    for (int i = 0; i < m_data.topStudents.size(); ++i)
        top.append(QJsonObject{
            {QStringLiteral("StudentUserFullName"), m_data.topStudents[i]},
            {QStringLiteral("PersonalPicPath"), media(req, QStringLiteral("avatar_%1.jpg").arg(i % 6))}});

    auto withItems = [](QJsonObject o, const QJsonArray& items) {
        o.insert(QStringLiteral("Items"), items);
        return o;
    };
    QJsonArray sections;
    // The order of the appends is the order on the screen. Types 10 and 11 are sent as headings
    // without Items.
    if (gradeId == 0) {
        sections.append(withItems(head(8, false), slides));
        sections.append(head(10));
        sections.append(withItems(head(1), courses));
        sections.append(withItems(head(7, false), banners));
        sections.append(withItems(head(2), exams));
        sections.append(withItems(head(6), top));
        sections.append(withItems(head(4), questions));
        sections.append(withItems(head(5), booklets));
        sections.append(withItems(head(3), videos));
        sections.append(head(11));
    } else {
        sections.append(withItems(head(1), courses));
        sections.append(withItems(head(2), exams));
        sections.append(withItems(head(7, false), banners));
        sections.append(withItems(head(5), booklets));
        sections.append(withItems(head(4), questions));
        sections.append(withItems(head(3), videos));
    }
    QJsonObject o{{QStringLiteral("Sections"), sections}};
    // The free class and the notice belong to the home page only; grade pages leave both keys out.
    if (gradeId == 0) {
        o.insert(QStringLiteral("FreeOnlineClass"), onlineClassJson(req, true));
        const QJsonObject notice = m_data.seed[QLatin1String("notice")].toObject();
        o.insert(
            QStringLiteral("ApplicationModal"),
            QJsonObject{{QStringLiteral("Id"), 1},
                        {QStringLiteral("Title"), notice[QLatin1String("title")].toString()},
                        {QStringLiteral("PicPath"), media(req, QStringLiteral("notice.jpg"))},
                        {QStringLiteral("Link"), req.base + QStringLiteral("/promo/notice")},
                        {QStringLiteral("ButtonTitle"), notice[QLatin1String("buttonTitle")].toString()}});
    }
    return o;
}

// Runs one filter over the whole catalog and returns five lists, one per kind. Each hit is reduced
// to the same short record, in which Type tells the client what to open: 0 exam group, 1 course, 2
// sample questions, 3 booklets, 4 video.
QJsonObject DevService::searchJson(const Request& req) const {
    const Filter f = Filter::from(req);
    QJsonArray exams, courses, questions, booklets, videos;
    auto item = [&](int id, const QString& title, int levelId, int type, bool vip, int price) {
        QJsonObject o{{QStringLiteral("Id"), id},
                      {QStringLiteral("Title"), title},
                      {QStringLiteral("LevelName"), m_data.levelName(levelId)},
                      {QStringLiteral("Type"), type},
                      {QStringLiteral("IsVIP"), vip},
                      {QStringLiteral("Price"), price}};
        if (vip)
            o.insert(QStringLiteral("ApplicationModal"), modal(req, id));
        return o;
    };
    // Courses and groups count as not VIP, so a search with IsVip=true returns videos alone.
    for (const CourseItem& c : m_data.courses)
        if (f.pass(c.levelId, c.lessonId, c.name, c.free(), false))
            (c.category == 1 ? courses : exams)
                .append(item(c.id, c.name, c.levelId, c.category == 1 ? 1 : 0, false, c.discountPrice));
    // Groups are free to open; their VIP files are gated one by one.
    for (const GroupItem& g : m_data.questionGroups)
        if (f.pass(g.levelId, g.lessonId, g.title, true, false))
            questions.append(item(g.id, g.title, g.levelId, 2, false, 0));
    for (const GroupItem& g : m_data.bookletGroups)
        if (f.pass(g.levelId, g.lessonId, g.title, true, false))
            booklets.append(item(g.id, g.title, g.levelId, 3, false, 0));
    // For videos, free is simply the opposite of VIP, so the two filters select from the same
    // property.
    for (const VideoItem& v : m_data.videos)
        if (f.pass(v.levelId, v.lessonId, v.title, !v.vip, v.vip))
            videos.append(item(v.id, v.title, v.levelId, 4, v.vip, 0));
    // The same page number and size apply to each list on its own, so on a later page a short list
    // is already empty while a longer one still has items.
    return {{QStringLiteral("OnlineExams"), page(req, exams)},
            {QStringLiteral("Courses"), page(req, courses)},
            {QStringLiteral("SampleQuestionGroups"), page(req, questions)},
            {QStringLiteral("BookletGroups"), page(req, booklets)},
            {QStringLiteral("TrainingVideos"), page(req, videos)}};
}

// Serves the dashboard, the booklets of an owned course and the checkout. Grade 0 stands for the
// home page; other grades have to exist in the catalog.
DevService::Reply DevService::contents(Request& req) {
    const QString what = req.segments.value(2);
    if (what == QLatin1String("AppContents") && req.segments.size() == 4) {
        expectMethod(req, "GET");
        const int grade = segmentInt(req.segments, 3);
        if (grade != 0 && m_data.levelName(grade).isEmpty())
            fail(404, QStringLiteral("پایه یافت نشد"));
        return ok(contentsJson(req, grade));
    }
    if (what == QLatin1String("Booklets") && req.segments.value(3) == QLatin1String("ByCourseId") &&
        req.segments.size() == 5) {
        expectMethod(req, "GET");
        User* u = requireUser(req);
        const CourseItem* c = m_data.course(segmentInt(req.segments, 4));
        // An exam group has no booklets, so its id is answered like an unknown one.
        if (!c || c->category != 1)
            fail(404, QStringLiteral("دوره یافت نشد"));
        QJsonArray a;
        // Only meetings the student may open are listed. Someone who owns a single meeting gets
        // one entry, and someone who owns none gets an empty list and not an error.
        for (int k = 1; k <= c->meetingCount; ++k)
            if (hasMeetingAccess(u, DemoData::meetingId(c->id, k)))
                a.append(meetingBookletJson(req, DemoData::meetingId(c->id, k)));
        return ok(a);
    }
    if (what == QLatin1String("Orders") && req.segments.value(3) == QLatin1String("Checkout") &&
        req.segments.size() == 4) {
        expectMethod(req, "POST");
        User* u = requireUser(req);
        // A missing id or type is read as 0 and then fails as an unknown product or an invalid
        // type.
        const int productId = bodyInt(req.json, QStringLiteral("academyProductId")).value_or(0);
        const int type = bodyInt(req.json, QStringLiteral("academyProductTypeId")).value_or(0);
        const QString successUrl = bodyText(req.json, QStringLiteral("bankSuccessRedirectUrl"));
        const QString errorUrl = bodyText(req.json, QStringLiteral("bankErrorRedirectUrl"));
        // The bank only ever sends the student back into the application, never to an address
        // that came from elsewhere.
        const QString appReturn = QStringLiteral("nivaro:///academy?");
        if (!successUrl.startsWith(appReturn) || !errorUrl.startsWith(appReturn))
            fail(400, QStringLiteral("آدرس بازگشت از درگاه معتبر نیست"));
        const CourseItem* c = nullptr;
        QString name;
        int price = 0, priceWithDiscount = 0;
        double percent = 0;
        bool owned = false;
        // Types 1 and 3 carry a course or group id. The category has to fit the type, so an exam
        // group cannot be ordered as a course although both live in one list.
        if (type == 1 || type == 3) {
            c = m_data.course(productId);
            if (!c || c->category != (type == 1 ? 1 : 2))
                fail(404, QStringLiteral("محصول یافت نشد"));
            name = c->name;
            price = c->price;
            priceWithDiscount = c->discountPrice;
            percent = c->discountPercent;
            owned = u->courses.contains(c->id);
        } else if (type == 2 || type == 5) {
            // Types 2 and 5 carry a meeting id, from which course and number are derived. The
            // range check matters, because course 3 with number 50 would otherwise look like a
            // valid 350.
            c = m_data.course(DemoData::meetingCourse(productId));
            const int k = DemoData::meetingIndex(productId);
            if (!c || c->category != (type == 2 ? 1 : 2) || k < 1 || k > c->meetingCount)
                fail(404, QStringLiteral("محصول یافت نشد"));
            name = c->name + QStringLiteral(" - ") + m_data.meetingName(productId);
            price = m_data.meetingPrice(*c, k);
            percent = c->discountPercent;
            priceWithDiscount = int(std::lround(price * (100 - percent) / 100.0));
            // A student who owns the whole course already has the meeting, so it can't be bought
            // again on its own.
            owned = hasMeetingAccess(u, productId);
        } else {
            fail(400, QStringLiteral("نوع محصول معتبر نیست"));
        }
        if (owned)
            fail(400, QStringLiteral("این محصول قبلا خریداری شده است"));
        int codeAmount = 0;
        // Trimmed and put in upper case, the form in which the codes were loaded.
        const QString code = bodyText(req.json, QStringLiteral("disCountCode")).trimmed().toUpper();
        if (!code.isEmpty()) {
            if (!m_data.discountCodes.contains(code))
                fail(400, QStringLiteral("کد تخفیف معتبر نیست"));
            // The code's percentage applies to the price that is already reduced, with fractions
            // dropped: 20 % on 122200 takes off another 24440, leaving 97760 to pay.
            codeAmount = priceWithDiscount * m_data.discountCodes.value(code) / 100;
        }
        // The hash is the order's only name; the bank pages find the order through it.
        const QString hash = newSecret(16);
        Order order{u->mobile,  type,     productId, name, priceWithDiscount - codeAmount,
                    successUrl, errorUrl, false};
        m_orders.insert(hash, order);
        if (order.amount == 0) {
            // Nothing to pay: the order is settled at once, as free products are.
            (type == 1 || type == 3 ? u->courses : u->meetings).insert(productId);
            // The table holds a copy, so the flag has to be set there and not on the local order.
            // A settled order isn't booked a second time if its bank page is opened.
            m_orders[hash].settled = true;
        }
        // All the amounts are sent apart, so the client can show the steps from the list price
        // through the discounts to the payment.
        return ok(
            QJsonObject{{QStringLiteral("PurchaseInfo"),
                         QJsonObject{{QStringLiteral("AcademyProductName"), name},
                                     {QStringLiteral("LevelName"), m_data.levelName(c->levelId)},
                                     {QStringLiteral("AcademyProductTypeName"), productTypeName(type)}}},
                        {QStringLiteral("PaymentInfo"),
                         QJsonObject{{QStringLiteral("Price"), price},
                                     {QStringLiteral("PaymentAmount"), order.amount},
                                     {QStringLiteral("PriceWithDiscount"), priceWithDiscount},
                                     {QStringLiteral("TotalDiscountCodeAmount"), codeAmount},
                                     {QStringLiteral("DiscountPercent"), percent}}},
                        {QStringLiteral("BankPaymentUrl"), req.base + QStringLiteral("/bank/pay/") + hash},
                        {QStringLiteral("HashOrderId"), hash}});
    }
    fail(404, QStringLiteral("یافت نشد"));
}

// The one address served here. Balance and transactions are the student's own, with the newest
// purchase first, while the two score entries are made up and the same for everybody.
DevService::Reply DevService::financials(Request& req) {
    if (req.path != QLatin1String("/v1/Financials/Transactions/TransactionDetail"))
        fail(404, QStringLiteral("یافت نشد"));
    expectMethod(req, "GET");
    User* u = requireUser(req);
    QJsonArray scores;
    for (int i = 1; i <= 2; ++i)
        scores.append(
            QJsonObject{{QStringLiteral("Id"), i},
                        {QStringLiteral("CustomerScoreTypeName"), QStringLiteral("امتیاز ورود روزانه")},
                        {QStringLiteral("RegDateTime"), examDate(-i, 10)},
                        {QStringLiteral("Description"), QStringLiteral("ورود به برنامه")}});
    return ok(QJsonObject{
        {QStringLiteral("Balance"), u->balance},
        {QStringLiteral("Transactions"), QJsonObject{{QStringLiteral("Transactions"), u->transactions}}},
        {QStringLiteral("ScoresTransactions"), scores}});
}

// ---------------------------------------------------------------------------------------------
// Catalog, favourites, the student's own lists and course contents

DevService::Reply DevService::trainings(Request& req) {
    // The segments count from "v1" at 0, so the resource is at 2 and an id usually at 3. Combined
    // with the exact number of segments this decides the route; a path of another length falls
    // through to the 404 at the end.
    const QStringList& s = req.segments; // "v1", "Trainings", ...
    const QString what = s.value(2);
    const int n = int(s.size());
    // Read before the route is known, so a malformed filter value gives 400 on every address
    // below, including those that don't filter.
    const Filter f = Filter::from(req);

    if (what == QLatin1String("Levels") && n == 3) {
        expectMethod(req, "GET");
        QJsonArray a;
        for (const Level& l : m_data.levels)
            a.append(QJsonObject{{QStringLiteral("Value"), QString::number(l.id)},
                                 {QStringLiteral("Text"), l.name}});
        return ok(a);
    }
    if (what == QLatin1String("Lessons") && n == 4) {
        expectMethod(req, "GET");
        // The level is only checked for existence. All levels share the same lessons, so the list
        // doesn't depend on it.
        const int level = segmentInt(s, 3);
        if (level != 0 && m_data.levelName(level).isEmpty())
            fail(404, QStringLiteral("پایه یافت نشد"));
        QJsonArray a;
        for (int i = 0; i < m_data.lessons.size(); ++i)
            a.append(QJsonObject{{QStringLiteral("Value"), QString::number(i + 1)},
                                 {QStringLiteral("Text"), m_data.lessons[i]}});
        return ok(a);
    }

    // Section pages: the section id is the grade (0 for home) times 100 plus the section kind.
    if (n == 5 && s[3] == QLatin1String("Section")) {
        expectMethod(req, "GET");
        const int sectionId = segmentInt(s, 4);
        // Section 67 is the sample questions of the December exams, which the client's own
        // content tile opens.
        const bool december = sectionId == 67;
        // Section 305 is grade 3, kind 5, the booklets of grade 3; section 4 is the sample
        // questions of the home page.
        const int grade = december ? 0 : sectionId / 100;
        // The December section opens the same groups as kind 4 of the home page and differs only
        // in its title.
        const int typeId = december ? 4 : sectionId % 100;
        if (grade != 0 && m_data.levelName(grade).isEmpty())
            fail(404, QStringLiteral("بخش یافت نشد"));
        auto gradeOk = [&](int levelId) { return grade == 0 || levelId == grade; };
        QJsonArray items;
        if (what == QLatin1String("Courses")) {
            const int category = queryInt(req, QStringLiteral("CourseCategoryTypeId")).value_or(1);
            // The category numbers 1 and 2 equal the section kinds for courses and exams, so they
            // can be compared directly. Here and in the branches below, a resource name that
            // doesn't fit the kind gives 404.
            if (typeId != category)
                fail(404, QStringLiteral("بخش یافت نشد"));
            // The grade in the section id and the filter's own level both apply, so asking for
            // another level within a grade's section gives an empty list.
            for (const CourseItem& c : m_data.courses)
                if (c.category == category && gradeOk(c.levelId) &&
                    f.pass(c.levelId, c.lessonId, c.name, c.free(), std::nullopt))
                    items.append(category == 1 ? courseJson(req, c) : examGroupJson(req, c));
        } else if (what == QLatin1String("BookletGroups") && typeId == 5) {
            for (const GroupItem& g : m_data.bookletGroups)
                if (gradeOk(g.levelId) && f.pass(g.levelId, g.lessonId, g.title, std::nullopt, std::nullopt))
                    items.append(bookletGroupJson(req, g));
        } else if (what == QLatin1String("SampleQuestionGroups") && typeId == 4) {
            for (const GroupItem& g : m_data.questionGroups)
                if (gradeOk(g.levelId) && f.pass(g.levelId, g.lessonId, g.title, std::nullopt, std::nullopt))
                    items.append(questionGroupJson(req, g));
        } else if (what == QLatin1String("TrainingVideos") && typeId == 3) {
            for (const VideoItem& v : m_data.videos)
                if (gradeOk(v.levelId) && f.pass(v.levelId, v.lessonId, v.title, std::nullopt, v.vip))
                    items.append(videoJson(req, v, nullptr));
        } else {
            fail(404, QStringLiteral("بخش یافت نشد"));
        }
        QJsonObject o = page(req, items);
        // The title is added beside the page keys, so the client can head the list without a
        // second call.
        o.insert(QStringLiteral("Title"),
                 december ? QStringLiteral("سوالات امتحانی دی") : sectionTitle(typeId));
        return ok(o);
    }

    if (what == QLatin1String("Courses")) {
        expectMethod(req, "GET");
        if (n == 3) {
            const int category = queryInt(req, QStringLiteral("CourseCategoryTypeId")).value_or(1);
            QJsonArray a;
            for (const CourseItem& c : m_data.courses)
                if (c.category == category && f.pass(c.levelId, c.lessonId, c.name, c.free(), std::nullopt))
                    a.append(category == 1 ? courseJson(req, c) : examGroupJson(req, c));
            return ok(page(req, a));
        }
        if (n == 4) {
            // Resolved before the course is looked up: a guest may read the page, but an invalid
            // token gives 401 even if the course doesn't exist.
            const User* u = optionalUser(req);
            const CourseItem* c = m_data.course(segmentInt(s, 3));
            if (!c)
                fail(404, QStringLiteral("دوره یافت نشد"));
            return ok(courseDetailJson(req, *c, u));
        }
    }
    // Booklets and sample questions have the same structure, so one branch serves both and the
    // flag picks the list, the record builder and the key names.
    if (what == QLatin1String("BookletGroups") || what == QLatin1String("SampleQuestionGroups")) {
        expectMethod(req, "GET");
        const bool booklet = what == QLatin1String("BookletGroups");
        const QList<GroupItem>& all = booklet ? m_data.bookletGroups : m_data.questionGroups;
        if (n == 3) {
            QJsonArray a;
            for (const GroupItem& g : all)
                if (f.pass(g.levelId, g.lessonId, g.title, std::nullopt, std::nullopt))
                    a.append(booklet ? bookletGroupJson(req, g) : questionGroupJson(req, g));
            return ok(page(req, a));
        }
        if (n == 4) {
            const User* u = optionalUser(req);
            const int id = segmentInt(s, 3);
            const GroupItem* g = booklet ? m_data.bookletGroup(id) : m_data.questionGroup(id);
            if (!g)
                fail(404, QStringLiteral("یافت نشد"));
            QJsonArray files, similar;
            // File numbers start at 1 and run up to the group's count, the same range that the
            // favourites accept.
            for (int k = 1; k <= g->fileCount; ++k)
                files.append(fileJson(req, *g, k, booklet, u));
            for (const GroupItem& o : all) {
                if (similar.size() >= 6)
                    break;
                if (o.id != g->id && o.levelId == g->levelId)
                    similar.append(booklet ? bookletGroupJson(req, o) : questionGroupJson(req, o));
            }
            return ok(QJsonObject{
                {booklet ? QStringLiteral("BookletGroupId") : QStringLiteral("SampleQuestionGroupId"), g->id},
                {QStringLiteral("LogoPicPath"),
                 media(req,
                       QStringLiteral("%1_%2.jpg").arg(booklet ? "booklet" : "question").arg(g->picture))},
                {QStringLiteral("BannerPicPath"),
                 media(req,
                       QStringLiteral("%1_%2.jpg").arg(booklet ? "booklet" : "question").arg(g->picture))},
                {QStringLiteral("Title"), g->title},
                {QStringLiteral("LevelName"), m_data.levelName(g->levelId)},
                {booklet ? QStringLiteral("Booklets") : QStringLiteral("SampleQuestions"), files},
                {booklet ? QStringLiteral("SimilarBookletGroups")
                         : QStringLiteral("SimilarSampleQuestionGroups"),
                 similar}});
        }
    }
    if (what == QLatin1String("TrainingVideos")) {
        expectMethod(req, "GET");
        if (n == 3) {
            QJsonArray a;
            for (const VideoItem& v : m_data.videos)
                if (f.pass(v.levelId, v.lessonId, v.title, std::nullopt, v.vip))
                    a.append(videoJson(req, v, nullptr));
            return ok(page(req, a));
        }
        if (n == 4) {
            const User* u = optionalUser(req);
            const VideoItem* v = m_data.video(segmentInt(s, 3));
            if (!v)
                fail(404, QStringLiteral("ویدیو یافت نشد"));
            // Built with the student, unlike in the lists, so that VIP members get the address and
            // favourites are marked.
            QJsonObject detail = videoJson(req, *v, u);
            // The notice sits beside the detail in this answer and not inside it, so it is taken
            // out here and added at the top below. The similar videos keep theirs.
            detail.remove(QStringLiteral("ApplicationModal"));
            QJsonArray similar;
            for (const VideoItem& o : m_data.videos) {
                if (similar.size() >= 6)
                    break;
                if (o.id != v->id && o.levelId == v->levelId)
                    similar.append(videoJson(req, o, u));
            }
            QJsonObject o{{QStringLiteral("TrainingVideoDetail"), detail},
                          {QStringLiteral("SimilarTrainingVideos"), similar}};
            if (v->vip)
                o.insert(QStringLiteral("ApplicationModal"), modal(req, v->id));
            return ok(o);
        }
    }

    if (n == 3 && (what == QLatin1String("StudentBookletFavorites") ||
                   what == QLatin1String("StudentSampleQuestionFavorites") ||
                   what == QLatin1String("StudentTrainingVideoFavorites"))) {
        User* u = requireUser(req);
        const int kind = what == QLatin1String("StudentBookletFavorites")          ? 0
                         : what == QLatin1String("StudentSampleQuestionFavorites") ? 1
                                                                                   : 2;
        // A reference into the stored student, so adding and removing below changes the record
        // itself, which handleRequest then saves.
        QSet<int>& favs = kind == 0 ? u->favBooklets : kind == 1 ? u->favQuestions : u->favVideos;
        if (req.method == QLatin1String("GET")) {
            // Sorted, because a set has no fixed order and the pages of a longer list would
            // otherwise not fit together.
            QList<int> ids(favs.begin(), favs.end());
            std::sort(ids.begin(), ids.end());
            QJsonArray a;
            for (int id : ids) {
                if (kind == 2) {
                    const VideoItem* v = m_data.video(id);
                    // A favourite whose video or group is not in the catalog, for example after a
                    // start with a smaller scale, is skipped without an error.
                    if (v && f.pass(v->levelId, v->lessonId, v->title, std::nullopt, v->vip))
                        a.append(videoJson(req, *v, u));
                } else {
                    const GroupItem* g = kind == 0 ? m_data.bookletGroup(DemoData::meetingCourse(id))
                                                   : m_data.questionGroup(DemoData::meetingCourse(id));
                    const QJsonObject o =
                        g ? fileJson(req, *g, DemoData::meetingIndex(id), kind == 0, u) : QJsonObject();
                    if (g && f.pass(g->levelId, g->lessonId, o[QLatin1String("Title")].toString(),
                                    std::nullopt, o[QLatin1String("IsVip")].toBool()))
                        a.append(o);
                }
            }
            return ok(page(req, a));
        }
        if (req.method != QLatin1String("POST") && req.method != QLatin1String("DELETE"))
            fail(405, QStringLiteral("روش درخواست مجاز نیست"));
        const QString idKey = kind == 0   ? QStringLiteral("bookletId")
                              : kind == 1 ? QStringLiteral("SampleQuestionId")
                                          : QStringLiteral("TrainingVideoId");
        // The name of the key depends on the kind. If it is absent, exists stays false and the
        // answer is 404, the same as for an unknown id.
        const auto id = bodyInt(req.json, idKey);
        bool exists = false;
        if (id) {
            if (kind == 2) {
                exists = m_data.video(*id) != nullptr;
            } else {
                const GroupItem* g = kind == 0 ? m_data.bookletGroup(DemoData::meetingCourse(*id))
                                               : m_data.questionGroup(DemoData::meetingCourse(*id));
                // The group alone is not enough: 709 belongs to group 7, but with four files there
                // is no ninth.
                exists = g && DemoData::meetingIndex(*id) >= 1 && DemoData::meetingIndex(*id) <= g->fileCount;
            }
        }
        if (!exists)
            fail(404, QStringLiteral("یافت نشد"));
        // Adding twice and removing what isn't there are both errors, so a client whose idea of
        // the list is out of date finds out.
        if (req.method == QLatin1String("POST")) {
            if (favs.contains(*id))
                fail(400,
                     QStringLiteral("قبلا به علاقه‌مندی‌ها اضافه شده است"));
            favs.insert(*id);
        } else if (!favs.remove(*id)) {
            fail(400, QStringLiteral("در علاقه‌مندی‌ها نیست"));
        }
        return ok();
    }

    if (what == QLatin1String("Search") && n == 3) {
        expectMethod(req, "GET");
        return ok(searchJson(req));
    }
    if (what == QLatin1String("FreeOnlineClasses") && s.value(3) == QLatin1String("GetLink") && n == 4) {
        expectMethod(req, "GET");
        // Needs a sign-in although the class is free; the result isn't used.
        requireUser(req);
        const int classId = queryInt(req, QStringLiteral("ClassId")).value_or(0);
        if (classId != 1)
            fail(404, QStringLiteral("کلاس یافت نشد"));
        return ok(QJsonObject{{QStringLiteral("Link"), req.base + QStringLiteral("/classes/1")}});
    }
    // Counts what the student owns. The course set holds courses and exam groups alike, so each id
    // is sorted by category. An id that is no longer in the catalog isn't counted.
    if (what == QLatin1String("MyAcademyCount")) {
        expectMethod(req, "GET");
        User* u = requireUser(req);
        bool hasCourse = false;
        int courses = 0, exams = 0, quizzes = 0;
        // Remembers the courses already counted, so that one owned as a whole and also through a
        // single meeting, or through several meetings, counts once.
        QSet<int> counted;
        for (int id : u->courses) {
            const CourseItem* c = m_data.course(id);
            if (c && c->category == 1) {
                hasCourse = true;
                ++courses;
                counted.insert(id);
            } else if (c) {
                ++exams;
            }
        }
        for (int mid : u->meetings) {
            const CourseItem* c = m_data.course(DemoData::meetingCourse(mid));
            if (c && c->category == 1 && !counted.contains(c->id)) {
                hasCourse = true;
                ++courses;
                counted.insert(c->id);
            }
            // Single exams have no such check: each adds one, next to the groups owned as a whole.
            if (c && c->category == 2)
                ++exams;
        }
        // A course owned as a whole adds a quiz per meeting, any other adds one. Course 2 with
        // five meetings plus the single meeting 302 gives two courses and six quizzes.
        for (int id : counted)
            quizzes += u->courses.contains(id) ? m_data.course(id)->meetingCount : 1;
        if (n == 3) {
            QJsonObject o{{QStringLiteral("CourseCount"), courses},
                          {QStringLiteral("BookletCount"), courses},
                          {QStringLiteral("HomeWorkCount"), courses},
                          {QStringLiteral("QuezCount"), quizzes},
                          {QStringLiteral("OnlineExamCount"), exams}};
            // The student's own class is offered only to someone with a course; an exam group
            // doesn't bring it. The join call below checks the same condition.
            if (hasCourse)
                o.insert(QStringLiteral("OnlineClass"), onlineClassJson(req, false));
            return ok(o);
        }
        if (n == 5 && s[3] == QLatin1String("JoinToClass")) {
            if (segmentInt(s, 4) != 2 || !hasCourse)
                fail(404, QStringLiteral("کلاس یافت نشد"));
            return ok(QJsonObject{{QStringLiteral("Link"), req.base + QStringLiteral("/classes/2")}});
        }
    }
    if (what == QLatin1String("StudentCourses") && n == 4) {
        expectMethod(req, "GET");
        User* u = requireUser(req);
        const QString sub = s[3];
        // "2" asks for exam groups. The other four names all give the owned courses, since every
        // course here has booklets, homework and quizzes.
        int category = 1;
        if (sub == QLatin1String("2"))
            category = 2;
        else if (sub != QLatin1String("1") && sub != QLatin1String("ReadHasBooklet") &&
                 sub != QLatin1String("ReadHasHomWork") && sub != QLatin1String("ReadHasQuezs"))
            fail(404, QStringLiteral("یافت نشد"));
        QJsonArray a;
        for (const CourseItem& c : m_data.courses) {
            if (c.category != category)
                continue;
            // One owned meeting is enough for the course to appear. The loop stops at the first
            // hit and isn't entered if the whole course is owned.
            bool owned = u->courses.contains(c.id);
            for (int k = 1; !owned && k <= c.meetingCount; ++k)
                owned = u->meetings.contains(DemoData::meetingId(c.id, k));
            if (owned)
                a.append(category == 1 ? courseJson(req, c) : examGroupJson(req, c));
        }
        return ok(page(req, a));
    }
    if (what == QLatin1String("Homeworks")) {
        User* u = requireUser(req);
        if (n == 5 && s[3] == QLatin1String("ByCourseId")) {
            expectMethod(req, "GET");
            const CourseItem* c = m_data.course(segmentInt(s, 4));
            if (!c || c->category != 1)
                fail(404, QStringLiteral("دوره یافت نشد"));
            QJsonArray a;
            for (int k = 1; k <= c->meetingCount; ++k)
                if (hasMeetingAccess(u, DemoData::meetingId(c->id, k)))
                    a.append(meetingHomeworkJson(req, DemoData::meetingId(c->id, k), u));
            return ok(a);
        }
        // Has to come before the general case of four segments, which would try to read
        // "AddAnswer" as a number and give 404.
        if (n == 4 && s[3] == QLatin1String("AddAnswer")) {
            expectMethod(req, "POST");
            const int id = bodyInt(req.json, QStringLiteral("homeWorkId")).value_or(0);
            const CourseItem* c = m_data.course(DemoData::meetingCourse(id));
            // First whether the homework exists (404), then whether the student may use it (403).
            // The number has to be checked here because hasMeetingAccess doesn't do it.
            if (!c || c->category != 1 || DemoData::meetingIndex(id) < 1 ||
                DemoData::meetingIndex(id) > c->meetingCount)
                fail(404, QStringLiteral("تکلیف یافت نشد"));
            if (!hasMeetingAccess(u, id))
                fail(403, QStringLiteral("به این تکلیف دسترسی ندارید"));
            const QString data = bodyText(req.json, QStringLiteral("filePath"));
            // The file arrives as a data address inside the JSON body, such as
            // "data:image/png;base64,...". The type may be left out, but further parameters before
            // ";base64" aren't accepted.
            static const QRegularExpression dataRx(
                QStringLiteral("^data:([a-zA-Z0-9.+-]+/[a-zA-Z0-9.+-]+)?;base64,"));
            const auto m = dataRx.match(data);
            if (!m.hasMatch())
                fail(400, QStringLiteral("فایل پاسخ معتبر نیست"));
            // Decoding stops at the first invalid character. The default would skip it and quietly
            // store a damaged file.
            const auto decoded = QByteArray::fromBase64Encoding(data.mid(m.capturedLength()).toLatin1(),
                                                                QByteArray::AbortOnBase64DecodingErrors);
            if (!decoded || decoded.decoded.isEmpty())
                fail(400, QStringLiteral("فایل پاسخ معتبر نیست"));
            // Measured on the decoded bytes, so the limit concerns the file and not its longer
            // base64 form.
            if (decoded.decoded.size() > kMaxUpload)
                fail(413, QStringLiteral("حجم فایل بیش از حد مجاز است"));
            const QString name = newSecret(12);
            // A file sent without a type is kept as general binary data, so the download always
            // has a Content-Type.
            const QString type =
                m.captured(1).isEmpty() ? QStringLiteral("application/octet-stream") : m.captured(1);
            // Uploads live in memory and end with the process. A second answer to the same
            // homework replaces the link held by the student.
            m_uploads.insert(name, {type.toLatin1(), decoded.decoded});
            u->homeworkAnswers.insert(id, QStringLiteral("/uploads/") + name);
            return ok();
        }
        if (n == 4) {
            expectMethod(req, "GET");
            const int id = segmentInt(s, 3);
            const CourseItem* c = m_data.course(DemoData::meetingCourse(id));
            if (!c || c->category != 1 || DemoData::meetingIndex(id) < 1 ||
                DemoData::meetingIndex(id) > c->meetingCount)
                fail(404, QStringLiteral("تکلیف یافت نشد"));
            if (!hasMeetingAccess(u, id))
                fail(403, QStringLiteral("به این تکلیف دسترسی ندارید"));
            // The single homework has the same record as in the lists plus the course and meeting
            // names, which the lists carry one level higher.
            QJsonObject o = homeworkItemJson(req, id, u);
            o.insert(QStringLiteral("CourseName"), c->name);
            o.insert(QStringLiteral("CousreMeetingName"), m_data.meetingName(id));
            return ok(o);
        }
    }
    if (what == QLatin1String("CourseMeetingSections") && n == 5) {
        expectMethod(req, "GET");
        User* u = requireUser(req);
        // The id is the last segment and the part before it names what is wanted. The checks below
        // also protect the builders, which use the meeting's course without testing it.
        const int mid = segmentInt(s, 4);
        const CourseItem* c = m_data.course(DemoData::meetingCourse(mid));
        if (!c || c->category != 1 || DemoData::meetingIndex(mid) < 1 ||
            DemoData::meetingIndex(mid) > c->meetingCount)
            fail(404, QStringLiteral("جلسه یافت نشد"));
        if (!hasMeetingAccess(u, mid))
            fail(403, QStringLiteral("به این جلسه دسترسی ندارید"));
        // An unknown part returns nothing here and reaches the 404 at the end.
        const QString part = s[3];
        if (part == QLatin1String("CourseMeetingVideos"))
            return ok(meetingVideoJson(req, mid));
        if (part == QLatin1String("CourseMeetingBooklets"))
            return ok(meetingBookletJson(req, mid));
        if (part == QLatin1String("CourseMeetingHomework"))
            return ok(meetingHomeworkJson(req, mid, u));
        if (part == QLatin1String("CourseMeetingQuezs"))
            return ok(meetingQuizJson(req, mid, u));
    }
    fail(404, QStringLiteral("یافت نشد"));
}

// ---------------------------------------------------------------------------------------------
// Online exams: quizzes of course meetings (ids ending in 1) and exams of exam groups (ending in 2)

static bool validExam(const DemoData& data, int examId) {
    // Takes the id apart from the right: 3021 is kind 1 of meeting 302, which is number 2 of
    // course 3. The kind has to equal the category, so a quiz can only belong to a course and a
    // group exam only to an exam group.
    const int mid = examId / 10;
    const CourseItem* c = data.course(DemoData::meetingCourse(mid));
    const int kind = examId % 10;
    return c && (kind == 1 || kind == 2) && c->category == kind && DemoData::meetingIndex(mid) >= 1 &&
           DemoData::meetingIndex(mid) <= c->meetingCount;
}

// Computes name and durations from the id alone, so no exam has to be stored. An invalid id
// returns the plan with its default values, so callers check the id beforehand.
DevService::ExamPlan DevService::examPlan(int onlineExamId) const {
    ExamPlan p;
    if (!validExam(m_data, onlineExamId))
        return p;
    const int mid = onlineExamId / 10;
    // A set option replaces every duration, so that tests needn't wait. It applies to each
    // booklet: with 60, an exam of two booklets lasts 120 seconds.
    const int custom = m_options.examSeconds;
    if (onlineExamId % 10 == 1) {
        p.name = QStringLiteral("آزمونک ") + m_data.meetingName(mid);
        p.totalSeconds = custom > 0 ? custom : 10 * 60;
    } else {
        p.name = m_data.course(DemoData::meetingCourse(mid))->name + QStringLiteral(" - ") +
                 m_data.meetingName(mid);
        // The first exam of every group has a specialised booklet, then a general one.
        p.twoBooklets = DemoData::meetingIndex(mid) == 1;
        if (p.twoBooklets) {
            p.specialSeconds = custom > 0 ? custom : 3 * 60;
            p.generalSeconds = custom > 0 ? custom : 3 * 60;
            // The booklets follow each other, so the total is their sum, 360 seconds by default.
            // The remaining-time answer counts on that.
            p.totalSeconds = p.specialSeconds + p.generalSeconds;
        } else {
            p.totalSeconds = custom > 0 ? custom : 20 * 60;
        }
    }
    return p;
}

// Both ends are in UTC, so a change of time zone or to summer time doesn't lengthen or shorten an
// exam.
int DevService::elapsedSeconds(const ExamSession& s) const {
    return int(s.started.secsTo(QDateTime::currentDateTimeUtc()));
}

// Null means that the student hasn't opened this exam yet. Sessions are created only when the
// questions are read for the first time.
DevService::ExamSession* DevService::session(const QString& mobile, int onlineExamId) {
    const auto it = m_sessions.find(mobile + QLatin1Char('/') + QString::number(onlineExamId));
    return it == m_sessions.end() ? nullptr : &*it;
}

// True before the first start and while the time still runs, so an interrupted exam can be entered
// again; false once it is handed in or the time is over.
bool DevService::canJoin(const User* u, int onlineExamId) const {
    if (!u || !validExam(m_data, onlineExamId) || !hasMeetingAccess(u, onlineExamId / 10))
        return false;
    const auto s = m_sessions.constFind(u->mobile + QLatin1Char('/') + QString::number(onlineExamId));
    return s == m_sessions.cend() ||
           (!s->finalized && elapsedSeconds(*s) < examPlan(onlineExamId).totalSeconds);
}

// Question ids are positions plus one, so an answer stays attached to its question when the
// booklet changes. Mode 0 gives all questions, 1 the specialised and 2 the general ones. The same
// list is used to show questions and to check answers.
QJsonArray DevService::examQuestions(int onlineExamId, const ExamSession& s, int questionMode,
                                     const QString& base) const {
    QJsonArray out;
    const bool quiz = onlineExamId % 10 == 1;
    for (int i = 0; i < m_data.questions.size(); ++i) {
        const SeedQuestion& q = m_data.questions[i];
        // A lesson name that isn't in the list gives -1 + 1 = 0, which puts the question into the
        // general booklet.
        const int lessonId = int(m_data.lessons.indexOf(q.lesson)) + 1;
        // The specialised booklet holds the first three lessons' questions, the general one the rest.
        const bool special = lessonId >= 1 && lessonId <= 3;
        // A quiz consists of the first four questions of the seed, the count that meetingQuizJson
        // reports.
        if (quiz && i >= 4)
            break;
        if ((questionMode == 1 && !special) || (questionMode == 2 && special))
            continue;
        const int id = i + 1;
        QJsonObject options{{QStringLiteral("Id"), id}};
        // Four options are sent for every question; those the seed lacks get a placeholder text,
        // so the keys are always there.
        for (int k = 0; k < 4; ++k) {
            options.insert(QStringLiteral("Option%1_WithoutTag").arg(k + 1),
                           q.options.value(k, QStringLiteral("#@#")));
            options.insert(QStringLiteral("IsTextOption%1").arg(k + 1), true);
        }
        // A given answer is sent back with its question, so a student who returns finds the
        // earlier choices; without one the key is null.
        const auto answer = s.answers.constFind(id);
        // A question drawn as a picture is sent as the picture's address.
        const QString context = q.text.startsWith(QLatin1String("media:"))
                                    ? base + QStringLiteral("/media/") + q.text.mid(6)
                                    : q.text;
        out.append(QJsonObject{{QStringLiteral("Id"), id},
                               {QStringLiteral("QuestionContext_WithoutTag"), context},
                               {QStringLiteral("LessonId"), lessonId},
                               {QStringLiteral("LessonName"), q.lesson},
                               {QStringLiteral("MultipleChoiceQuestionOptions"), options},
                               {QStringLiteral("MultipeChoiceAnswer"),
                                answer == s.answers.cend()
                                    ? QJsonValue()
                                    : QJsonValue(QJsonObject{{QStringLiteral("SelectedOption"), *answer},
                                                             {QStringLiteral("OnlineExamId"), onlineExamId},
                                                             {QStringLiteral("OnlineExamQuestionId"), id}})},
                               {QStringLiteral("OnlineExamId"), onlineExamId}});
    }
    return out;
}

// Handles the exam calls that need a token: quiz lists, the link that starts an exam, the entrance
// card, the question and answer files, and the report. The student is resolved before the route,
// so without a valid token even an unknown address gives 401.
DevService::Reply DevService::onlineExams(Request& req) {
    const QStringList& s = req.segments;
    const int n = int(s.size());
    User* u = requireUser(req);
    auto examIdAt = [&](int index) {
        const int id = segmentInt(s, index);
        if (!validExam(m_data, id))
            fail(404, QStringLiteral("آزمون یافت نشد"));
        return id;
    };
    // An exam counts as finished when it was handed in or when its time has run out, even if no
    // call has set the stored flag yet.
    auto finalized = [&](int id) {
        const ExamSession* es = session(u->mobile, id);
        return es && (es->finalized || elapsedSeconds(*es) >= examPlan(id).totalSeconds);
    };

    if (n == 5 && s[2] == QLatin1String("OnlineExams") && s[3] == QLatin1String("QuezsByCourseId")) {
        expectMethod(req, "GET");
        const CourseItem* c = m_data.course(segmentInt(s, 4));
        if (!c || c->category != 1)
            fail(404, QStringLiteral("دوره یافت نشد"));
        QJsonArray a;
        for (int k = 1; k <= c->meetingCount; ++k)
            if (hasMeetingAccess(u, DemoData::meetingId(c->id, k)))
                a.append(meetingQuizJson(req, DemoData::meetingId(c->id, k), u));
        return ok(a);
    }
    if (n == 4 && s[2] == QLatin1String("StudentOnlineExamValidations") &&
        s[3] == QLatin1String("GetOnlineExamLink")) {
        expectMethod(req, "POST");
        const int id = bodyInt(req.json, QStringLiteral("onlineExamId")).value_or(0);
        if (!validExam(m_data, id))
            fail(404, QStringLiteral("آزمون یافت نشد"));
        if (!hasMeetingAccess(u, id / 10))
            fail(403, QStringLiteral("شما به این آزمون دسترسی ندارید"));
        if (finalized(id))
            fail(400, QStringLiteral("شما قبلا در این آزمون شرکت کرده‌اید"));
        QString ref;
        // The same student and exam get the reference made earlier, so asking again returns the
        // same link. The table is searched by value, because its key is the reference.
        for (auto it = m_examRefs.cbegin(); it != m_examRefs.cend(); ++it)
            if (it->first == u->mobile && it->second == id)
                ref = it.key();
        if (ref.isEmpty()) {
            ref = newSecret(16);
            m_examRefs.insert(ref, {u->mobile, id});
        }
        // The value is the bare address, not an object. Whoever opens it needs no token, as the
        // reference stands for the student and the exam.
        return ok(req.base + QStringLiteral("/OnlineExams/Start?RefId=") + ref);
    }
    if (n == 4 && s[2] == QLatin1String("MeetingEntranceCard")) {
        expectMethod(req, "GET");
        const int id = examIdAt(3);
        // Dividing the exam id by 10 gives its meeting, and access goes by meeting.
        if (!hasMeetingAccess(u, id / 10))
            fail(403, QStringLiteral("شما به این آزمون دسترسی ندارید"));
        // Read from the resources compiled into the program, so a failure here is an internal
        // error, 500, and not a wrong request.
        QFile f(QStringLiteral(":/devservice/media/entrance_card.jpg"));
        if (!f.open(QIODevice::ReadOnly))
            fail(500, QStringLiteral("فایل یافت نشد"));
        Reply r;
        r.contentType = "image/jpeg";
        r.body = f.readAll();
        return r;
    }
    if (n == 5 && s[2] == QLatin1String("OnlineExams") &&
        (s[3] == QLatin1String("PDFQuestionPathLink") || s[3] == QLatin1String("PDFQuestionAnswerLink"))) {
        expectMethod(req, "GET");
        const int id = examIdAt(4);
        if (!hasMeetingAccess(u, id / 10))
            fail(403, QStringLiteral("شما به این آزمون دسترسی ندارید"));
        const bool answers = s[3] == QLatin1String("PDFQuestionAnswerLink");
        QJsonValue path = media(req, QStringLiteral("question.pdf"));
        // The answers are null until the exam is finished, the same rule as on the course page;
        // the questions are available throughout.
        if (answers)
            path = finalized(id) ? QJsonValue(media(req, QStringLiteral("answers.pdf"))) : QJsonValue();
        return ok(QJsonObject{{QStringLiteral("PDFQuestionPath"), path}});
    }
    if (n == 5 && s[2] == QLatin1String("StudentOnlineExamResults") && s[3] == QLatin1String("Report")) {
        expectMethod(req, "GET");
        const int id = examIdAt(4);
        // Only the end of the exam matters here. It implies an exam the student has opened, since
        // without a session it isn't finished.
        if (!finalized(id))
            fail(404, QStringLiteral("کارنامه هنوز آماده نیست"));
        QFile f(QStringLiteral(":/devservice/media/report.pdf"));
        if (!f.open(QIODevice::ReadOnly))
            fail(500, QStringLiteral("فایل یافت نشد"));
        Reply r;
        r.contentType = "application/pdf";
        r.body = f.readAll();
        return r;
    }
    fail(404, QStringLiteral("یافت نشد"));
}

// The four calls that live on the site's address.
DevService::Reply DevService::siteExams(Request& req) {
    // Two calls identify the student by the reference in the query, because they are opened from a
    // link; the remaining ones need the token. All of them work on the same session.
    const QString rest = req.path.mid(int(qstrlen("/OnlineExams/")));
    if (rest == QLatin1String("Start")) {
        // This page only tells whether the reference is known. It doesn't start the clock; that
        // happens when the questions are read.
        const bool known = m_examRefs.contains(req.query.queryItemValue(QStringLiteral("RefId")));
        return html(QStringLiteral("آزمون آنلاین"),
                    known ? QStringLiteral("<p>آزمون را در برنامه نیوارو ادامه دهید.</p>")
                          : QStringLiteral("<p>آزمون یافت نشد.</p>"),
                    known ? 200 : 404);
    }
    if (rest == QLatin1String("StudentOnlineExamQuestions/Read")) {
        expectMethod(req, "GET");
        const auto ref = m_examRefs.constFind(req.query.queryItemValue(QStringLiteral("Id")));
        if (ref == m_examRefs.cend())
            fail(404, QStringLiteral("آزمون یافت نشد"));
        const QString key = ref->first + QLatin1Char('/') + QString::number(ref->second);
        // The first read creates the session and so starts the clock. Later reads find it and
        // leave the start time alone, so reloading the questions gains no time.
        if (!m_sessions.contains(key))
            m_sessions.insert(
                key, ExamSession{ref->first, ref->second, QDateTime::currentDateTimeUtc(), {}, false});
        const ExamSession& es = m_sessions[key];
        const int examId = ref->second;
        const ExamPlan plan = examPlan(examId);
        const int elapsed = elapsedSeconds(es);
        // Which booklet is open follows from the elapsed time alone. With 180 seconds for the
        // first, second 179 still gives mode 1 and second 180 gives mode 2; exams with a single
        // booklet use 0.
        const int mode = plan.twoBooklets ? (elapsed < plan.specialSeconds ? 1 : 2) : 0;
        const User& u = m_users[es.mobile];
        return ok(QJsonObject{
            {QStringLiteral("StudentOnlineExam"),
             QJsonObject{
                 {QStringLiteral("Name"), plan.name},
                 {QStringLiteral("StartDateTime"), examDate(0, es.started.toLocalTime().time().hour())},
                 {QStringLiteral("IsRandomQuestion"), examId % 10 == 1 ? 1 : 0},
                 {QStringLiteral("TitleStartOnlineExam"), QStringLiteral("توضیحات آزمون")},
                 // Long Persian texts: the formatter does not settle on one layout for them.
                 // clang-format off
                 {QStringLiteral("DescriptionStartOnlineExam"),
                  plan.twoBooklets
                      ? QStringLiteral("این آزمون دو دفترچه دارد: ابتدا دفترچه اختصاصی و سپس دفترچه عمومی.")
                      : QStringLiteral("به هر سوال فقط یک گزینه پاسخ دهید. پاسخ‌ها بلافاصله ذخیره "
                                       "می‌شوند.")},
                 // clang-format on
                 {QStringLiteral("IsPossibilityGoBack"), true},
                 {QStringLiteral("OnlineExamId"), examId},
                 {QStringLiteral("OnlineExamThemeId"), 1},
                 {QStringLiteral("Duration"), (plan.totalSeconds + 59) / 60},
                 {QStringLiteral("LogoOnlineExam"), media(req, QStringLiteral("exam_0.jpg"))},
                 {QStringLiteral("IsFinalized"), es.finalized},
                 {QStringLiteral("IsExpired"), elapsed >= plan.totalSeconds}}},
            {QStringLiteral("StudentOnlineExamQuestions"), examQuestions(examId, es, mode, req.base)},
            {QStringLiteral("OnlineExamId"), examId},
            // The reference alone opens this answer, so the student's token is not repeated here.
            {QStringLiteral("LoginedUsers"), QJsonObject{{QStringLiteral("PersonalPicPath"), QJsonValue()},
                                                         {QStringLiteral("FirstName"), u.firstName},
                                                         {QStringLiteral("LastName"), u.lastName},
                                                         {QStringLiteral("UserName"), u.mobile},
                                                         {QStringLiteral("Token"), QString()}}},
            {QStringLiteral("PdfQuestionPath"), media(req, QStringLiteral("question.pdf"))}});
    }

    User* u = requireUser(req);
    const bool post = rest == QLatin1String("StudentMultipleChoiceAnswers/AddOrUpdate");
    // The answer call sends the exam id in its body, the other two in the query. A missing id
    // becomes 0, which has no session.
    const int examId = post ? bodyInt(req.json, QStringLiteral("OnlineExamId")).value_or(0)
                            : queryInt(req, QStringLiteral("OnlineExamId")).value_or(0);
    ExamSession* es = session(u->mobile, examId);
    // The path is checked before the method and the session, so an unknown address gives 404, a
    // wrong method 405, and only then is a missing session reported.
    if (rest != QLatin1String("StudentOnlineExams/GetRemainingTime") && !post &&
        rest != QLatin1String("StudentOnlineExams/Finalize"))
        fail(404, QStringLiteral("یافت نشد"));
    expectMethod(req, rest == QLatin1String("StudentOnlineExams/GetRemainingTime") ? "GET" : "POST");
    if (!es)
        fail(404, QStringLiteral("آزمون یافت نشد"));
    const ExamPlan plan = examPlan(examId);
    const int elapsed = elapsedSeconds(*es);
    // No timer ends an exam. The first of these calls that arrives too late sets the flag, and the
    // course page then shows it as finished.
    if (elapsed >= plan.totalSeconds)
        es->finalized = true;

    if (rest == QLatin1String("StudentOnlineExams/Finalize")) {
        // Handing in twice and handing in after the time are answered alike, since the line above
        // has already marked the late case.
        if (es->finalized)
            fail(400, kTimeOver);
        es->finalized = true;
        return ok();
    }
    if (es->finalized)
        fail(400, kTimeOver);
    const int mode = plan.twoBooklets ? (elapsed < plan.specialSeconds ? 1 : 2) : 0;
    if (post) {
        const int questionId = bodyInt(req.json, QStringLiteral("OnlineExamQuestionId")).value_or(0);
        const int option = bodyInt(req.json, QStringLiteral("SelectedOption")).value_or(0);
        bool inBooklet = false;
        // Builds the list the student sees at this moment and looks for the question in it. That
        // covers unknown ids, questions beyond the four of a quiz and those of a booklet that
        // isn't open, without separate rules.
        for (const QJsonValue& q : examQuestions(examId, *es, mode))
            inBooklet = inBooklet || q[QLatin1String("Id")].toInt() == questionId;
        if (!inBooklet)
            fail(400, QStringLiteral("این سوال در دفترچه فعلی نیست"));
        // -1 takes an answer back and 1 to 4 choose an option, replacing an earlier choice. A
        // missing option is read as 0 and rejected.
        if (option == -1)
            es->answers.remove(questionId);
        else if (option >= 1 && option <= 4)
            es->answers.insert(questionId, option);
        else
            fail(400, QStringLiteral("گزینه معتبر نیست"));
        return ok();
    }
    // Positive at this point, because an exam whose time is up has already been refused.
    QJsonObject timing{{QStringLiteral("TotalRemainingTime"), double(plan.totalSeconds - elapsed)}};
    if (plan.twoBooklets) {
        timing.insert(QStringLiteral("FirstPriorityQuestionMode"), 1);
        timing.insert(QStringLiteral("QuestionMode"), mode);
        timing.insert(QStringLiteral("SpecializedQuestionRemainingTime"),
                      double(qMax(0, plan.specialSeconds - elapsed)));
        // While the first booklet is open, the general one still has its full time; afterwards it
        // gets what is left of the total. With 180 seconds each, second 50 reports 130, 180 and
        // 310 in total, and second 200 reports 0, 160 and 160.
        timing.insert(QStringLiteral("GeneralQuestionRemainingTime"),
                      double(mode == 1 ? plan.generalSeconds : plan.totalSeconds - elapsed));
    } else {
        timing.insert(QStringLiteral("FirstPriorityQuestionMode"), QJsonValue());
        timing.insert(QStringLiteral("QuestionMode"), QJsonValue());
    }
    return ok(timing);
}

// ---------------------------------------------------------------------------------------------
// Pictures, files, uploads, the bank's page, class and promotion pages

// One byte range of a media file ("bytes=a-b", "bytes=a-" or "bytes=-n"), as players ask when
// they seek; other forms get the whole file, a range past the end gets 416.
void DevService::applyByteRange(const QByteArray& range, Reply& r) {
    // Announced on every file, even if the whole of it is sent, so that a player knows it may ask
    // for ranges.
    r.headers.append(qMakePair(QByteArray("Accept-Ranges"), QByteArray("bytes")));
    static const QRegularExpression rangeRx(QStringLiteral("^bytes=(\\d*)-(\\d*)$"));
    const auto m = rangeRx.match(QString::fromLatin1(range).trimmed());
    // A list of ranges, another unit or a bare "bytes=-" is ignored, and the reply keeps status
    // 200 with the full body.
    if (range.isEmpty() || !m.hasMatch() || (m.captured(1).isEmpty() && m.captured(2).isEmpty()))
        return;
    const qint64 size = r.body.size();
    qint64 first = 0;
    qint64 last = size - 1;
    if (m.captured(1).isEmpty()) {
        // A number after the dash alone counts from the end: of 1000 bytes, "bytes=-200" starts at
        // 800. More than the file holds starts at 0.
        first = std::max<qint64>(0, size - m.captured(2).toLongLong());
    } else {
        first = m.captured(1).toLongLong();
        // An end past the last byte is moved back to it, so "bytes=900-5000" of 1000 bytes gives
        // 900 to 999.
        if (!m.captured(2).isEmpty())
            last = std::min(last, m.captured(2).toLongLong());
    }
    // Reached by a start at or past the end, a start behind its own end, "bytes=-0" and any range
    // of an empty file. The answer still gives the full size, so the client can correct its
    // request.
    if (first >= size || first > last) {
        r.status = 416;
        r.body.clear();
        r.headers.append(qMakePair(QByteArray("Content-Range"), "bytes */" + QByteArray::number(size)));
        return;
    }
    r.status = 206;
    r.headers.append(qMakePair(QByteArray("Content-Range"), "bytes " + QByteArray::number(first) + '-' +
                                                                QByteArray::number(last) + '/' +
                                                                QByteArray::number(size)));
    // Both ends are included, hence the plus one: 0 to 499 are 500 bytes. Content-Length is
    // computed when the reply is sent and so fits the shortened body.
    r.body = r.body.mid(first, last - first + 1);
}

DevService::Reply DevService::files(Request& req) {
    const QString& p = req.path;
    if (p.startsWith(QLatin1String("/media/"))) {
        const QString name = p.mid(7);
        // Allows one name with one known ending and no slashes, which keeps the lookup inside the
        // media folder of the resources. A name that fails is not opened at all.
        static const QRegularExpression nameRx(QStringLiteral("^[A-Za-z0-9_-]+\\.(jpg|png|pdf|mp4)$"));
        const auto m = nameRx.match(name);
        QFile f(QStringLiteral(":/devservice/media/") + name);
        if (!m.hasMatch() || !f.open(QIODevice::ReadOnly))
            fail(404, QStringLiteral("فایل یافت نشد"));
        // Has to cover each ending the pattern above allows; one that is missing here would be
        // sent with an empty type.
        static const QHash<QString, QByteArray> types{{QStringLiteral("jpg"), "image/jpeg"},
                                                      {QStringLiteral("png"), "image/png"},
                                                      {QStringLiteral("pdf"), "application/pdf"},
                                                      {QStringLiteral("mp4"), "video/mp4"}};
        Reply r;
        r.contentType = types.value(m.captured(1));
        r.body = f.readAll();
        r.headers.append(qMakePair(QByteArray("Cache-Control"), QByteArray("max-age=3600")));
        return r; // ranges are cut for every file on the way out
    }
    if (p.startsWith(QLatin1String("/uploads/"))) {
        // The number is the length of the prefix, as in the bank branches below; what remains is
        // the key of the stored file.
        const auto it = m_uploads.constFind(p.mid(9));
        if (it == m_uploads.cend())
            fail(404, QStringLiteral("فایل یافت نشد"));
        Reply r;
        r.contentType = it->first;
        r.body = it->second;
        return r;
    }
    if (p.startsWith(QLatin1String("/bank/pay/"))) {
        const auto it = m_orders.constFind(p.mid(10));
        if (it == m_orders.cend())
            return html(QStringLiteral("درگاه پرداخت"), QStringLiteral("<p>سفارش یافت نشد.</p>"), 404);
        const QString hash = p.mid(10);
        // The page stands in for a bank and offers both outcomes as links to the return address.
        // The product name is escaped here because html() inserts its body as it is.
        return html(
            QStringLiteral("درگاه پرداخت آزمایشی"),
            QStringLiteral(
                "<p>%1</p><p>مبلغ قابل پرداخت: %2 تومان</p>"
                "<p><a class=\"button ok\" href=\"/bank/return/%3?result=success\">پرداخت موفق</a>"
                "<a class=\"button no\" href=\"/bank/return/%3?result=fail\">انصراف از پرداخت</a></p>")
                .arg(it->productName.toHtmlEscaped(), QLocale(QLocale::Persian).toString(it->amount), hash));
    }
    if (p.startsWith(QLatin1String("/bank/return/"))) {
        const auto it = m_orders.find(p.mid(13));
        if (it == m_orders.end())
            return html(QStringLiteral("درگاه پرداخت"), QStringLiteral("<p>سفارش یافت نشد.</p>"), 404);
        const bool success = req.query.queryItemValue(QStringLiteral("result")) == QLatin1String("success");
        // Opening the return page again, for instance by a reload, finds the order settled and
        // neither books nor lists it a second time. The redirect is sent in any case. An
        // unsuccessful try leaves the order open, so it can still be paid.
        if (success && !it->settled) {
            User& u = m_users[it->mobile];
            (it->productType == 1 || it->productType == 3 ? u.courses : u.meetings).insert(it->productId);
            it->settled = true;
            // Put in front so that the newest entry comes first. The wallet's balance is recorded
            // but not changed, because the payment went through the bank page.
            u.transactions.prepend(QJsonObject{
                {QStringLiteral("RegDateTime"), examDate(0, QTime::currentTime().hour())},
                {QStringLiteral("InvoiceNo"), QString::number(m_nextInvoice++)},
                {QStringLiteral("FinancialTransactionTypes"), QStringLiteral("خرید ") + it->productName},
                {QStringLiteral("PreviousBalance"), u.balance}});
        }
        // Both targets were checked at checkout to lead into the application, and they are used
        // here as stored.
        const QString target = success ? it->successUrl : it->errorUrl;
        // The status 302 with the Location header sends a browser straight back to the
        // application; the link in the page is there for one that doesn't follow it by itself.
        Reply r = html(success ? QStringLiteral("پرداخت موفق") : QStringLiteral("پرداخت ناموفق"),
                       QStringLiteral("<p><a class=\"button ok\" href=\"%1\">بازگشت به برنامه</a></p>")
                           .arg(target.toHtmlEscaped()),
                       302);
        r.headers.append(qMakePair(QByteArray("Location"), target.toUtf8()));
        return r;
    }
    if (p.startsWith(QLatin1String("/classes/")))
        return html(QStringLiteral("کلاس آنلاین"), QStringLiteral("<p>کلاس آنلاین نمایشی؛ در این نسخه پخش "
                                                                  "زنده‌ای وجود "
                                                                  "ندارد.</p>"));
    // Whatever reached this function and matched nothing above gets the promotion page, including
    // "/bank/" addresses that are neither pay nor return.
    return html(QStringLiteral("نیوارو"), QStringLiteral("<p>صفحه معرفی نمایشی.</p>"));
}

} // namespace devservice
