/*
 * Parses a link strictly as a URL and returns its reference only when exactly one non-blank value
 * is present.
 */
#include "tool_kit/links/ref_id.h"

#include <QUrl>
#include <QUrlQuery>

namespace nivaro {

std::optional<QString> refIdFromLink(const QString& link) {
    const QUrl url(link.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || !url.hasQuery())
        return std::nullopt;
    const QUrlQuery query(url);
    const QStringList values = query.allQueryItemValues(QStringLiteral("RefId"), QUrl::FullyDecoded);
    if (values.size() != 1 || values.constFirst().trimmed().isEmpty())
        return std::nullopt;
    // Trimming served the blank check only; surrounding spaces stay in the result.
    return values.constFirst();
}

} // namespace nivaro
