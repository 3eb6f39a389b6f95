/*
 * Keeps a list of positions by address and a single speed, in the settings box when it is open and
 * in process-wide statics otherwise. The choice is made afresh on each access, and values held in
 * memory are not copied across when the box opens.
 */
#include "modules/video/player/video_resume_store.h"

#include "data_providers/hive_db/app_box.h"
#include "data_providers/hive_db/hive_db.h"

#include <QJsonArray>
#include <QJsonValue>

namespace nivaro {

namespace {
// [[address, ms], ...], oldest first.
QJsonArray& memoryPositions() {
    static QJsonArray list;
    return list;
}
double& memoryRate() {
    static double rate = 1.0;
    return rate;
}
bool boxOpen() {
    return HiveDB::isOpen(AppBox::name);
}
QJsonArray readPositions() {
    if (!boxOpen())
        return memoryPositions();
    // A stored value that is not an array reads as an empty list.
    return HiveDB::getRaw(AppBox::name, VideoResumeStore::positionsKey).toArray();
}
void writePositions(const QJsonArray& list) {
    if (!boxOpen())
        memoryPositions() = list;
    else
        HiveDB::setRaw(AppBox::name, VideoResumeStore::positionsKey, list);
}
} // namespace

qint64 VideoResumeStore::position(const QString& url) {
    if (url.isEmpty())
        return 0;
    for (const QJsonValue& v : readPositions()) {
        const QJsonArray pair = v.toArray();
        if (pair.at(0).toString() == url) {
            // A damaged box may hold any number; one that is no position starts from the beginning.
            const double ms = pair.at(1).toDouble();
            // NaN fails both comparisons and gives 0. The upper bound is 2^53, well inside qint64,
            // so the cast is always defined.
            return ms >= 0 && ms <= 9007199254740992.0 ? qint64(ms) : 0;
        }
    }
    return 0;
}

void VideoResumeStore::setPosition(const QString& url, qint64 ms) {
    if (url.isEmpty())
        return;
    QJsonArray list = readPositions();
    // Runs backwards so that a removal does not shift entries still to be checked. Dropping the
    // old pair before appending moves the address to the newest end.
    for (qsizetype i = list.size() - 1; i >= 0; --i)
        if (list.at(i).toArray().at(0).toString() == url)
            list.removeAt(i);
    if (ms > 0)
        list.append(QJsonArray{url, double(ms)});
    // The front is the oldest entry: a 101st address pushes out the first.
    while (list.size() > capacity)
        list.removeFirst();
    writePositions(list);
}

double VideoResumeStore::rate() {
    if (!boxOpen())
        return memoryRate();
    return HiveDB::getRaw(AppBox::name, rateKey).toDouble(1.0);
}

void VideoResumeStore::setRate(double rate) {
    if (!boxOpen())
        memoryRate() = rate;
    else
        HiveDB::setRaw(AppBox::name, rateKey, rate);
}

void VideoResumeStore::clearMemoryForTests() {
    memoryPositions() = {};
    memoryRate() = 1.0;
}

} // namespace nivaro
