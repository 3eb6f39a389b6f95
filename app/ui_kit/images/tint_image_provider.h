#pragma once

#include <QQuickImageProvider>

namespace nivaro {

// Serves the bundled pictures recoloured: "image://tint/<RRGGBB>/assets/icons/x.svg" keeps each
// pixel's alpha and paints it in the colour. Works with every scene-graph backend, including
// the software one, unlike shader effects. Only bundled assets can be named.
class TintImageProvider : public QQuickImageProvider {
public:
    TintImageProvider();
    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

    static QImage tint(const QImage& source, const QColor& color);
    // The resource path for an id, or empty when the id names anything but a bundled asset.
    static QString assetPath(const QString& id, QColor* color);
};

} // namespace nivaro
