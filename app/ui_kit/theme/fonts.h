#pragma once

#include <QStringList>

namespace nivaro {

// Loads the bundled fonts and maps the family names the ui kit uses (IranSans, IranYekan,
// Outfit) onto them. A file that fails to load is logged and skipped: text then falls back to
// the system font. Returns the files that loaded.
QStringList loadBundledFonts(const QStringList& files = {});

QStringList bundledFontFiles();

} // namespace nivaro
