import QtQuick

// A booklet group: the logo only.
PictureCard {
    id: root
}
