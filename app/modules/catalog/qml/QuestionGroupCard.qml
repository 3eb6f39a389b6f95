import QtQuick
import Nivaro.App

// A sample-question group: the logo only.
PictureCard {
    id: root
}
