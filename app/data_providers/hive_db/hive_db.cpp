/*
 * Keeps named boxes of JSON values in memory and mirrors them to encrypted files, with one
 * process-wide StoreState behind the static methods. init() settles the folder, the first
 * openBox() that has a usable folder also settles the key, and getRaw() and setRaw() work on boxes
 * already opened. A change marks its box dirty and queues one flush(), which seals and replaces
 * the files of dirty boxes. When the folder, key or file cannot be used, the box still opens but
 * is never written. The shared state has no lock, so calls belong on one thread.
 */
#include "data_providers/hive_db/hive_db.h"

#include "base/errors.h"
#include "data_providers/hive_db/box_cipher.h"
#include "platform/platform_services.h"
#include "platform/utils.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QSaveFile>

#include <openssl/rand.h>

Q_LOGGING_CATEGORY(lcStore, "nivaro.store")

namespace nivaro {

namespace {

struct Box {
    // Keys are decimal texts of the integer keys, so key 3 is stored under "3".
    QJsonObject values;
    // Decided once in openBox() and not changed afterwards.
    bool persistent = false;
    // True from a change until a write of it succeeds; a failed write leaves it set.
    bool dirty = false;
};

// resetForTests() clears this state except directoryOverride, keySource and quitHooked.
struct StoreState {
    QString directoryOverride;
    QString directory;
    bool initialised = false;
    bool directoryUsable = false;
    std::shared_ptr<BoxKeySource> keySource;
    // Set even when loadKey() gave nothing, so a failed key is not asked for again and later boxes
    // also stay in memory.
    bool keyResolved = false;
    std::optional<QByteArray> key;
    QHash<QString, Box> boxes;
    // True while a flush is queued, so many changes in one turn of the event loop share a single
    // flush.
    bool writeScheduled = false;
    bool quitHooked = false;
};

StoreState& state() {
    static StoreState s;
    return s;
}

// The reference points into the hash, so it must not be kept across the opening of another box,
// which may move the entries.
Box& openedBox(const QString& name) {
    auto it = state().boxes.find(name);
    if (it == state().boxes.end())
        throw StateError(name + QStringLiteral(" box is not openned yet!"));
    return it.value();
}

void writeBox(const QString& name, Box& box) {
    // The key test also guards the dereference below.
    if (!box.persistent || !box.dirty || !state().key)
        return;
    const QByteArray plain = QJsonDocument(box.values).toJson(QJsonDocument::Compact);
    QSaveFile file(HiveDB::boxPath(name));
    bool ok = file.open(QIODevice::WriteOnly);
    if (ok) {
        // Narrowed before the content is written, so the sealed bytes are never in a file with
        // wider permissions.
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        const QByteArray sealed = BoxCipher::seal(*state().key, name, plain);
        // A short write or failed flush must not reach commit(); cancelling leaves the previous
        // file in place.
        ok = file.write(sealed) == sealed.size() && file.flush();
        // commit() syncs the new file to disk before it replaces the old one.
        ok = ok ? file.commit() : (file.cancelWriting(), false);
    }
    if (!ok) {
        qCWarning(lcStore).noquote() << "could not write the" << name << "box:" << file.errorString();
        return; // stays dirty; the next write tries again
    }
    box.dirty = false;
}

void scheduleWrite() {
    StoreState& s = state();
    if (s.writeScheduled)
        return;
    // Without an application object there is no event loop to run a queued call, so the change is
    // written at once.
    if (!QCoreApplication::instance()) {
        HiveDB::flush();
        return;
    }
    s.writeScheduled = true;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            if (!state().writeScheduled)
                return; // dropped by a reset
            // Cleared before the flush, so that a change made after this point can queue its own.
            state().writeScheduled = false;
            HiveDB::flush();
        },
        Qt::QueuedConnection);
    // Catches changes whose queued flush has not run when the event loop ends; connected once,
    // however many writes follow.
    if (!s.quitHooked) {
        s.quitHooked = true;
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                         [] { HiveDB::flush(); });
    }
}

QCoro::Task<std::optional<QByteArray>> loadKey() {
    StoreState& s = state();
    if (!s.keySource)
        s.keySource = DefaultKeySource::forThisMachine();
    const QString uid = Utils::getDeviceUid();
    std::optional<QString> stored;
    try {
        // Nothing stored leads to a new key, but Unavailable does not: a key may exist there, and
        // storing a new one over it would make the present files unreadable.
        stored = co_await s.keySource->read(uid);
    } catch (const BoxKeySource::Unavailable& e) {
        qCWarning(lcStore).noquote() << "the box key cannot be read (" << e.what()
                                     << "); the boxes live in memory this run";
        co_return std::nullopt;
    }
    if (stored) {
        if (std::optional<QByteArray> key = HiveDB::decodeKey(*stored))
            co_return key;
        qCWarning(lcStore).noquote()
            << "the stored box key is damaged; a new key is made and boxes it cannot open are kept aside";
    }
    QByteArray key(BoxCipher::keySize, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(key.data()), int(key.size())) != 1) {
        qCWarning(lcStore).noquote()
            << "no secure random numbers for a box key; the boxes live in memory this run";
        co_return std::nullopt;
    }
    // Awaited: a key that could not be kept must never encrypt a file.
    try {
        co_await s.keySource->write(uid, HiveDB::encodeKey(key));
    } catch (const BoxKeySource::Unavailable& e) {
        qCWarning(lcStore).noquote() << "the new box key cannot be stored (" << e.what()
                                     << "); the boxes live in memory this run";
        co_return std::nullopt;
    }
    qCInfo(lcStore).noquote() << "made a new box key, kept in the" << s.keySource->describe();
    co_return key;
}

// Reads the box file; an unreadable one is moved aside. Returns whether the box may be written.
bool loadBox(const QString& name, Box& box) {
    const QString path = HiveDB::boxPath(name);
    QFile file(path);
    // No file yet is the normal first run: the box starts empty and the first write creates the
    // file.
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcStore).noquote() << "cannot read the" << name << "box (" << file.errorString()
                                     << "); it is left untouched and the box lives in memory this run";
        return false;
    }
    const QByteArray sealed = file.readAll();
    file.close();
    if (const std::optional<QByteArray> plain = BoxCipher::open(*state().key, name, sealed)) {
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(*plain, &error);
        // Text that fails to parse gives a null document, so it takes the same path as a box that
        // fails to decrypt.
        if (doc.isObject()) {
            box.values = doc.object();
            return true;
        }
    }
    // The time goes down to milliseconds to keep names apart, since QFile::rename refuses to
    // replace an existing file.
    const QString aside = path + QStringLiteral(".unreadable-") +
                          QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-hhmmss-zzz"));
    if (!QFile::rename(path, aside)) {
        qCCritical(lcStore).noquote() << "the" << name << "box cannot be opened nor moved aside;"
                                      << "it is left untouched and the box lives in memory this run";
        return false;
    }
    qCWarning(lcStore).noquote() << "the" << name
                                 << "box could not be opened with the stored key or is damaged;"
                                 << "kept as" << QFileInfo(aside).fileName() << "and started empty";
    return true;
}

} // namespace

QCoro::Task<> HiveDB::init() {
    StoreState& s = state();
    if (!s.directoryOverride.isEmpty()) {
        s.directory = s.directoryOverride;
    } else {
        const QString documents = Platform::folders().documents();
        s.directory = documents.isEmpty() ? QString() : documents + QStringLiteral("/Nivaro");
    }
    // An empty directory is ruled out first, so mkpath never sees an empty path.
    s.directoryUsable = !s.directory.isEmpty() && QDir().mkpath(s.directory);
    if (!s.directoryUsable)
        qCWarning(lcStore).noquote()
            << "no usable documents folder for the store; the boxes live in memory this run";
    // Set even without a usable folder, so that openBox() can still provide memory-only boxes.
    s.initialised = true;
    co_return;
}

QCoro::Task<> HiveDB::openBox(QString name) {
    StoreState& s = state();
    if (!s.initialised)
        throw StateError(QStringLiteral("the store is opened before HiveDB.init()"));
    // Opening again keeps the live values; reloading would lose changes not yet written.
    if (s.boxes.contains(name))
        co_return;
    if (!s.keyResolved && s.directoryUsable) {
        s.key = co_await loadKey();
        s.keyResolved = true;
    }
    Box box;
    // The order matters: loadBox() needs the folder for its path and dereferences the key.
    box.persistent = s.directoryUsable && s.key.has_value() && loadBox(name, box);
    s.boxes.insert(name, box);
}

QJsonValue HiveDB::getRaw(const QString& box, int key) {
    // A missing key gives an undefined value, which getValue() reports as absent.
    return openedBox(box).values.value(QString::number(key));
}

void HiveDB::setRaw(const QString& box, int key, const QJsonValue& value) {
    Box& b = openedBox(box);
    b.values.insert(QString::number(key), value);
    if (b.persistent) {
        b.dirty = true;
        scheduleWrite();
    }
}

bool HiveDB::isOpen(const QString& box) {
    return state().boxes.contains(box);
}

bool HiveDB::isPersistent(const QString& box) {
    return openedBox(box).persistent;
}

QString HiveDB::directory() {
    return state().directory;
}

QString HiveDB::boxPath(const QString& box) {
    return state().directory + QLatin1Char('/') + box + QStringLiteral(".nbox");
}

// A box that fails to write does not stop the others.
void HiveDB::flush() {
    StoreState& s = state();
    for (auto it = s.boxes.begin(); it != s.boxes.end(); ++it)
        writeBox(it.key(), it.value());
}

// Takes effect at the next init().
void HiveDB::setDirectoryOverride(const QString& directory) {
    state().directoryOverride = directory;
}

// Must come before the key is resolved; after that the source is not consulted until a reset.
void HiveDB::setKeySource(std::shared_ptr<BoxKeySource> source) {
    state().keySource = std::move(source);
}

void HiveDB::resetForTests() {
    StoreState& s = state();
    s.directory.clear();
    s.initialised = false;
    s.directoryUsable = false;
    s.keyResolved = false;
    s.key.reset();
    s.boxes.clear();
    // Makes an already queued flush return without writing.
    s.writeScheduled = false;
}

QString HiveDB::encodeKey(const QByteArray& key) {
    QJsonArray texts;
    for (char byte : key)
        texts.append(QString::number(int(static_cast<unsigned char>(byte)) + keyOffset));
    return QString::fromUtf8(QJsonDocument(texts).toJson(QJsonDocument::Compact));
}

std::optional<QByteArray> HiveDB::decodeKey(const QString& stored) {
    const QJsonDocument doc = QJsonDocument::fromJson(stored.toUtf8());
    if (!doc.isArray() || doc.array().size() != BoxCipher::keySize)
        return std::nullopt;
    QByteArray key;
    for (const QJsonValue& v : doc.array()) {
        bool ok = false;
        // Undoes encodeKey(): "37" gives 0 and "292" gives 255, while "36" gives -1 and rejects
        // the whole key. An element that is not a text is rejected too.
        const int n = v.toString().toInt(&ok) - keyOffset;
        if (!v.isString() || !ok || n < 0 || n > 255)
            return std::nullopt;
        key.append(char(n));
    }
    return key;
}

} // namespace nivaro
