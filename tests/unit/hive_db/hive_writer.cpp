// Writes the "app" box over and over, printing each number once its write has been committed.
// Usage: hive_writer <store folder> <key as hex> <count>
#include "data_providers/hive_db/hive_db.h"
#include "fixed_key_source.h"

#include <QCoreApplication>
#include <cstdio>

using namespace nivaro;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4)
        return 2;
    HiveDB::setDirectoryOverride(args.at(1));
    HiveDB::setKeySource(
        std::make_shared<AnyNameKeySource>(HiveDB::encodeKey(QByteArray::fromHex(args.at(2).toLatin1()))));

    QCoro::waitFor(HiveDB::init());
    QCoro::waitFor(HiveDB::openBox(QStringLiteral("app")));
    if (!HiveDB::isPersistent(QStringLiteral("app")))
        return 3;
    const QString filler(400000, QLatin1Char('x')); // makes each write take a while
    const int count = args.at(3).toInt();
    for (int i = 1; i <= count; ++i) {
        HiveDB::setValue<QString>(QStringLiteral("app"), 3, QString::number(i) + QLatin1Char(':') + filler);
        HiveDB::setValue<int>(QStringLiteral("app"), 1, i);
        HiveDB::flush();
        std::printf("%d\n", i);
        std::fflush(stdout);
    }
    return 0;
}
