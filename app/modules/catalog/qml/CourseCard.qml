import QtQuick
import Nivaro.Core

// A course or exam group: its logo, and "رایگان" or the rounded-up discount in the corner.
PictureCard {
    id: root

    property bool isFree: false
    property real discountPercent: 0

    badgeText: isFree ? "رایگان" : (Math.ceil(discountPercent) !== 0 ? "%" + Math.ceil(discountPercent) : "")
    badgeColor: isFree ? Theme.success.color : Theme.error.color
}
