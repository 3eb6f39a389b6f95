#pragma once

#include <QString>
#include <optional>

namespace nivaro {

// The exam reference inside the link the service hands out for an online exam or quiz. The link
// is read as a URL: the decoded value of its one "RefId" query item, never text found by
// splitting, so "…?x=RefId=a" or a value with "&" in it cannot pass for a reference.
// Absent when the link is not a URL, has no "RefId", has an empty one, or has more than one.
std::optional<QString> refIdFromLink(const QString& link);

} // namespace nivaro
