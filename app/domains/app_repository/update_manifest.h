#pragma once

#include "domains/app_repository/update_data.h"

#include <QByteArray>
#include <QJsonObject>
#include <optional>

namespace nivaro {

// Decodes the version manifest. Every key is required; throws DecodeError naming the key.
UpdateData updateDataFromMap(const QJsonObject& map);

// The manifest's body as the client reads it: anything that is not a usable manifest (not JSON, a
// key missing or of the wrong type, a version with fewer than three parts) means "no update
// known" and is logged, so that a bad manifest never holds start-up.
std::optional<UpdateData> decodeUpdateManifest(const QByteArray& body);

} // namespace nivaro
