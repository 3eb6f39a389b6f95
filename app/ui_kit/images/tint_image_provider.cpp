/*
 * Serves image ids made of a colour and a resource path. requestImage() has assetPath() split and
 * check the id, decodes the picture at the requested size and passes it to tint().
 */
#include "ui_kit/images/tint_image_provider.h"

#include <QImageReader>
#include <QLoggingCategory>
#include <QPainter>

Q_LOGGING_CATEGORY(lcTint, "nivaro.images")

namespace nivaro {

TintImageProvider::TintImageProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

QString TintImageProvider::assetPath(const QString& id, QColor* color) {
    const qsizetype slash = id.indexOf(QLatin1Char('/'));
    // The colour must be exactly six characters: "17A2B8/assets/icons/x.svg" has its slash at
    // index 6 and gives ":/assets/icons/x.svg". An id without a slash yields -1 and is refused
    // too.
    if (slash != 6)
        return {};
    const QColor c(QLatin1Char('#') + id.left(6));
    const QString path = id.mid(slash + 1);
    if (!c.isValid() || !path.startsWith(QLatin1String("assets/")) || path.contains(QLatin1String("..")))
        return {};
    if (color)
        *color = c;
    return QStringLiteral(":/") + path;
}

QImage TintImageProvider::tint(const QImage& source, const QColor& color) {
    QImage out = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&out);
    // SourceIn takes the fill colour and scales it by the alpha already there, so a
    // half-transparent black pixel becomes half-transparent in the new colour. A picture without
    // transparency turns into a solid rectangle.
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(out.rect(), color);
    p.end();
    return out;
}

QImage TintImageProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize) {
    QColor color;
    const QString path = assetPath(id, &color);
    QImage image;
    if (!path.isEmpty()) {
        QImageReader reader(path);
        // Scaling in the reader lets an SVG be drawn at the target size rather than resampled
        // afterwards.
        if (requestedSize.isValid() && !requestedSize.isEmpty())
            reader.setScaledSize(requestedSize);
        image = reader.read();
        if (image.isNull())
            qCWarning(lcTint) << "picture could not be read:" << path << reader.errorString();
    } else {
        qCWarning(lcTint) << "refused picture id" << id;
    }
    if (image.isNull())
        image = QImage(requestedSize.isValid() && !requestedSize.isEmpty() ? requestedSize : QSize(1, 1),
                       QImage::Format_ARGB32_Premultiplied);
    if (!path.isEmpty() && !image.isNull())
        image = tint(image, color);
    if (size)
        *size = image.size();
    return image;
}

} // namespace nivaro
