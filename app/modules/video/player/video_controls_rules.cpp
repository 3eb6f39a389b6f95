/*
 * Stateless arithmetic that turns player times, volume and speed into what the controls show or
 * request. Each result depends on the arguments and fixed constants alone, so calls need no
 * particular order.
 */
#include "modules/video/player/video_controls_rules.h"

#include <QtMath>
#include <algorithm>
#include <cmath>

namespace nivaro {

namespace {
QString twoDigits(qint64 n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}
} // namespace

QString VideoControlsRules::formatTime(qint64 ms) {
    // Division drops the fraction: 3,725,999 ms is 3725 s, giving 1 hour, 62 % 60 = 2 minutes and
    // 5 seconds, so "01:02:05".
    const qint64 total = std::max<qint64>(0, ms) / 1000;
    const qint64 hours = total / 3600;
    const qint64 minutes = total / 60 % 60;
    const qint64 seconds = total % 60;
    if (hours == 0)
        return twoDigits(minutes) + QLatin1Char(':') + twoDigits(seconds);
    return twoDigits(hours) + QLatin1Char(':') + twoDigits(minutes) + QLatin1Char(':') + twoDigits(seconds);
}

QString VideoControlsRules::timeText(qint64 positionMs, qint64 durationMs) {
    return formatTime(positionMs) + QStringLiteral(" / ") + formatTime(durationMs);
}

qint64 VideoControlsRules::backTarget(qint64 positionMs) {
    return std::max<qint64>(0, positionMs - stepMs);
}

qint64 VideoControlsRules::forwardTarget(qint64 positionMs, qint64 durationMs) {
    // At 55,000 of 60,000 ms the step would reach 65,000, so the target is 60,000.
    return std::min(positionMs + stepMs, std::max<qint64>(0, durationMs));
}

int VideoControlsRules::seekBarMaximum(qint64 durationMs) {
    // The floor of 1 keeps the bar's range from collapsing while the duration is still 0.
    return int(std::max<qint64>(1, durationMs / 1000));
}

int VideoControlsRules::seekBarValue(qint64 positionMs, qint64 durationMs) {
    return int(std::clamp<qint64>(positionMs / 1000, 0, seekBarMaximum(durationMs)));
}

VolumeIcon::Value VideoControlsRules::volumeIcon(double volume) {
    if (volume == 0)
        return VolumeIcon::Muted;
    return volume >= 0.5 ? VolumeIcon::Loud : VolumeIcon::Low;
}

QString VideoControlsRules::volumeIconPath(double volume) {
    switch (volumeIcon(volume)) {
    case VolumeIcon::Muted:
        return QStringLiteral("assets/icons/fill/speaker-x-fill.svg");
    case VolumeIcon::Low:
        return QStringLiteral("assets/icons/fill/speaker-low-fill.svg");
    case VolumeIcon::Loud:
        // Loud shares the return below the switch, which also gives any other value a path.
        break;
    }
    return QStringLiteral("assets/icons/fill/speaker-high-fill.svg");
}

QVariantList VideoControlsRules::playbackRates() {
    return {0.5, 0.75, 1.0, 1.25, 1.5, 2.0};
}

double VideoControlsRules::clampRate(double rate) {
    // NaN must be caught here, since std::clamp would hand it back unchanged. Finite positive
    // speeds go to the nearest limit: 3 becomes 2.
    if (!std::isfinite(rate) || rate <= 0)
        return 1.0;
    return std::clamp(rate, minRate, maxRate);
}

} // namespace nivaro
