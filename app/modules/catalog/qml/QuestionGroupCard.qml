import QtQuick

// A sample-question group: the logo only.
PictureCard {
    id: root
}
