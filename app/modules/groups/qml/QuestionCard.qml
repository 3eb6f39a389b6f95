import QtQuick

// A sample question of a group or of the favorites.
FileCard {
    id: root
    fileId: root.record ? root.record.sampleQuestionId : 0
}
