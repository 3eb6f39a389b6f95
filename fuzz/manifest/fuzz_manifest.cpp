// The version manifest read at start-up from the download host: any body must end as "no update
// known" or as a manifest whose version has three parts, never as a crash or another failure.
#include "domains/app_repository/update_manifest.h"

#include <QLoggingCategory>

#include <cstdint>
#include <cstdlib>

using namespace nivaro;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        QLoggingCategory::setFilterRules(QStringLiteral("nivaro.update.warning=false"));
        return true;
    }();
    Q_UNUSED(quiet);
    const QByteArray body = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<UpdateData> manifest = decodeUpdateManifest(body);
    if (manifest && manifest->latestVersion.split(QLatin1Char('.')).size() < 3)
        std::abort(); // a version the comparison cannot read must never come through
    return 0;
}
