import QtQuick

CourseCard {
    id: root
}
