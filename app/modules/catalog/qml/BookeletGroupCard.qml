import QtQuick
import Nivaro.App

// A booklet group: the logo only.
PictureCard {
    id: root
}
