import QtQuick
import Nivaro.App

CourseCard {
    id: root
}
