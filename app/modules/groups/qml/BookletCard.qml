import QtQuick

// A booklet of a group or of the favorites.
FileCard {
    id: root
    fileId: root.record ? root.record.bookletId : 0
}
