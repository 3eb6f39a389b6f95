#include "ui_kit/theme/fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcFonts, "nivaro.fonts")

namespace nivaro {

QStringList bundledFontFiles() {
    return {
        QStringLiteral(":/assets/fonts/Vazirmatn-ExtraLight.ttf"),
        QStringLiteral(":/assets/fonts/Vazirmatn-Regular.ttf"),
        QStringLiteral(":/assets/fonts/Vazirmatn-Medium.ttf"),
        QStringLiteral(":/assets/fonts/Vazirmatn-Bold.ttf"),
        QStringLiteral(":/assets/fonts/outfit-latin-200-normal.woff"),
        QStringLiteral(":/assets/fonts/outfit-latin-400-normal.woff"),
        QStringLiteral(":/assets/fonts/outfit-latin-500-normal.woff"),
        QStringLiteral(":/assets/fonts/outfit-latin-700-normal.woff"),
    };
}

QStringList loadBundledFonts(const QStringList& files) {
    // A file is added once however often this runs (start-up and tests both ask).
    static QStringList added;
    QStringList loaded;
    QStringList families;
    for (const QString& file : files.isEmpty() ? bundledFontFiles() : files) {
        if (added.contains(file)) {
            loaded << file;
            continue;
        }
        const int id = QFontDatabase::addApplicationFont(file);
        if (id < 0) {
            qCWarning(lcFonts) << "font could not be loaded, falling back:" << file;
            continue;
        }
        added << file;
        loaded << file;
        families << QFontDatabase::applicationFontFamilies(id);
    }
    // The Persian families are drawn with Vazirmatn; Persian text inside an English label falls
    // back to it as well.
    QStringList persian{QStringLiteral("Vazirmatn")};
    QFont::insertSubstitutions(QStringLiteral("IranSans"), persian);
    QFont::insertSubstitutions(QStringLiteral("IranYekan"), persian);
    QFont::insertSubstitutions(QStringLiteral("Outfit"), persian);
    qCDebug(lcFonts) << "families" << families;
    return loaded;
}

} // namespace nivaro
