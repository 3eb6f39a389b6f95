#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace nivaro {

// Which speaker the volume control shows.
namespace VolumeIcon {
Q_NAMESPACE
QML_ELEMENT
enum Value { Muted, Low, Loud };
Q_ENUM_NS(Value)
} // namespace VolumeIcon

// The arithmetic of the player's controls: time text, ten-second steps, the seek bar's range and
// the speaker icon. Times are milliseconds, the seek bar works in whole seconds.
class VideoControlsRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit VideoControlsRules(QObject* parent = nullptr) : QObject(parent) {}

    static constexpr qint64 stepMs = 10'000;
    static constexpr double minRate = 0.5;
    static constexpr double maxRate = 2.0;

    // "mm:ss" under an hour, else "hh:mm:ss"; negative counts as zero.
    Q_INVOKABLE static QString formatTime(qint64 ms);
    // "elapsed / total".
    Q_INVOKABLE static QString timeText(qint64 positionMs, qint64 durationMs);
    // Ten seconds back, not before the start.
    Q_INVOKABLE static qint64 backTarget(qint64 positionMs);
    // Ten seconds on, not past the end.
    Q_INVOKABLE static qint64 forwardTarget(qint64 positionMs, qint64 durationMs);
    // Whole seconds of the duration, at least 1.
    Q_INVOKABLE static int seekBarMaximum(qint64 durationMs);
    // Whole seconds of the position, within the bar.
    Q_INVOKABLE static int seekBarValue(qint64 positionMs, qint64 durationMs);
    // The speaker for a volume on the 0 to 100 scale: muted at exactly 0, loud from 0.5 on.
    Q_INVOKABLE static nivaro::VolumeIcon::Value volumeIcon(double volume);
    Q_INVOKABLE static QString volumeIconPath(double volume);
    // The offered playback speeds, slowest first.
    Q_INVOKABLE static QVariantList playbackRates();
    // A speed within the offered range (1 for nonsense).
    static double clampRate(double rate);
};

} // namespace nivaro
