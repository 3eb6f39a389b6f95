// bench_records [runs] [items]: builds a realistic catalog answer (an envelope whose Value.Data
// holds `items` courses, about 3 MB for 10,000), then alternately times QJsonDocument::fromJson
// alone and fromJson plus the decode into Course records, and prints the medians and their ratio
// as one JSON line.
#include "../bench_stats.h"
#include "domains/business_repository/models/catalog_items.h"
#include "domains/business_repository/models/json_reader.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QTextStream>

#include <algorithm>
#include <vector>

using namespace nivaro;

namespace {

// The generator has a fixed seed, so the same item count gives the same bytes on every start and
// results can be compared between builds.
QByteArray catalogAnswer(int items) {
    QRandomGenerator rng(42);
    const QStringList lessons{QStringLiteral("فیزیک"), QStringLiteral("شیمی"), QStringLiteral("ریاضی"),
                              QStringLiteral("زیست‌شناسی"), QStringLiteral("ادبیات فارسی")};
    QJsonArray data;
    for (int i = 0; i < items; ++i) {
        const QString lesson = lessons.at(i % lessons.size());
        // bounded(40) yields 0 to 39, so prices run from 100000 to 1075000 in steps of 25000.
        const qint64 price = 100000 + qint64(rng.bounded(40)) * 25000;
        // Every fourth course has no discount percentage; the others get a whole number from 0 to
        // 49.
        const double percent = (i % 4 == 0) ? 0 : rng.bounded(50);
        // Every tenth course has a discount price of 0 whatever its percentage. Otherwise 125000
        // at 30 percent gives 87500, and any fraction is cut off.
        const qint64 discounted = (i % 10 == 0) ? 0 : qint64(price * (100 - percent) / 100);
        // Every seventh banner is null, so the decoder meets missing values among the strings.
        data.append(QJsonObject{
            {"Id", 10000 + i},
            {"Name", QStringLiteral("دوره جامع %1 پایه دوازدهم - بخش %2").arg(lesson).arg(i)},
            {"LogoPicPath", QStringLiteral("https://cdn.nivaro.ir/courses/%1/logo.webp").arg(i)},
            {"BannerPicPath",
             i % 7 == 0 ? QJsonValue()
                        : QJsonValue(QStringLiteral("https://cdn.nivaro.ir/courses/%1/banner.webp").arg(i))},
            {"DiscountPercent", percent},
            {"DiscountPrice", discounted},
            {"Price", price},
            {"IsVIPGift", i % 13 == 0},
            {"LevelName", QStringLiteral("دوازدهم")},
            {"CourseCategoryTypeId", 1},
        });
    }
    // The total count equals the number of entries in Data, so the answer reads as one complete
    // page.
    const QJsonObject value{{"Data", data}, {"TotalCount", items}, {"PageNumber", 1}, {"PageSize", 100000}};
    const QJsonObject envelope{{"IsSuccess", true}, {"Message", QJsonValue()}, {"Value", value}};
    return QJsonDocument(envelope).toJson(QJsonDocument::Compact);
}

// Stops the program on a parse error, so a broken answer cannot yield a timing.
QJsonDocument parse(const QByteArray& bytes) {
    QJsonParseError error;
    QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        qFatal("benchmark answer does not parse");
    return doc;
}

// Walks from the envelope to its Value object and reads the Data list there. It is separate from
// parse so that the record step can be timed alone.
QList<Course> records(const QJsonDocument& doc) {
    const QJsonObject value = doc.object().value(QLatin1String("Value")).toObject();
    return JsonReader(value, "CourseList").requiredList<Course>("Data");
}

// The parsed document is a temporary that is freed before this returns, so a timing around the
// call includes freeing it.
QList<Course> decode(const QByteArray& bytes) {
    return records(parse(bytes));
}

} // namespace

using nivaro::bench::median;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? QByteArray(argv[1]).toInt() : 21;
    const int items = argc > 2 ? QByteArray(argv[2]).toInt() : 10000;
    const QByteArray bytes = catalogAnswer(items);

    // Warm-up, and a check that the decode really produced every record.
    const QList<Course> courses = decode(bytes);
    // The size is compared first, so last() is reached only when the count is right. For 10,000
    // items the last id must be 19999.
    if (courses.size() != items || courses.last().id != 10000 + items - 1)
        qFatal("decode produced the wrong records");
    // Reads a field of every record and prints the sum, which also gives a quick check that two
    // builds decoded alike.
    qsizetype free = 0;
    for (const Course& c : courses)
        free += c.isFree;

    std::vector<double> parseMs, decodeMs, recordsMs;
    // The three measurements take turns within each run, so a slow spell of the machine affects
    // all of them and not just one.
    for (int i = 0; i < runs; ++i) {
        // Both timings include freeing the parsed document; the records outlive the timing.
        QElapsedTimer t;
        t.start();
        {
            // The inner block ends the document's life before the clock is read.
            const QJsonDocument doc = parse(bytes);
            if (doc.isEmpty())
                return 1;
        }
        parseMs.push_back(t.nsecsElapsed() / 1e6);

        t.restart();
        const QList<Course> decoded = decode(bytes);
        decodeMs.push_back(t.nsecsElapsed() / 1e6);
        if (decoded.size() != items)
            return 1;

        // Parsed before the restart, so only the building of the records is in this third figure.
        const QJsonDocument doc = parse(bytes);
        t.restart(); // the record step alone, on a parsed document
        const QList<Course> again = records(doc);
        recordsMs.push_back(t.nsecsElapsed() / 1e6);
        if (again.size() != items)
            return 1;
    }
    // Medians keep a few disturbed runs from moving the result. With 20 ms for parsing and 30 ms
    // for both steps the printed ratio is 1.500.
    const double p = median(parseMs), d = median(decodeMs), r = median(recordsMs);
    QTextStream(stdout) << QStringLiteral(
                               "{\"items\":%1,\"bytes\":%2,\"free\":%3,\"runs\":%4,\"fromJson_ms\":%5,"
                               "\"fromJson_and_decode_ms\":%6,\"records_only_ms\":%7,\"ratio\":%8}\n")
                               .arg(items)
                               .arg(bytes.size())
                               .arg(free)
                               .arg(runs)
                               .arg(p, 0, 'f', 2)
                               .arg(d, 0, 'f', 2)
                               .arg(r, 0, 'f', 2)
                               .arg(d / p, 0, 'f', 3);
    return 0;
}
