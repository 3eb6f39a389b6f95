import QtQuick
import QtQuick as QQ
import Nivaro.Core
import Nivaro.UiKit as UI

// About the service.
InfoSheet {
    id: root
    objectName: "aboutSheet"

    title: "درباره ما"

    UI.Card {
        width: parent ? Math.min(parent.width, 389) : 0
        height: 356
        anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
        color: Theme.primary.color
        borderRadius: 8
        clipContent: true
        cornerColor: Theme.surfaceHigh
        UI.Image {
            anchors.fill: parent
            path: "assets/images/splash/splash_back.png"
            fit: QQ.Image.PreserveAspectCrop
        }
        UI.Image {
            anchors.centerIn: parent
            width: 180
            height: 254
            path: "assets/images/splash/splash_image.png"
        }
    }
    UI.Text {
        width: parent ? parent.width : 0
        text: "مجموعه نیوارو"
        type: TextType.H4
    }
    UI.Text {
        width: parent ? parent.width : 0
        type: TextType.BodyMd
        color: Theme.outlineBold
        wrapMode: QQ.Text.WordWrap
        horizontalAlignment: QQ.Text.AlignJustify
        elide: QQ.Text.ElideNone
        text: "به نیوارو خوش آمدید!\n\n"
            + "نیوارو یک مجموعه آموزشی برای دانش‌آموزان پایه چهارم تا نهم است. در نیوارو برای همه درس‌ها فیلم‌های آموزشی مفهومی، تمرین‌ها و نمونه سوالات آماده شده است تا یادگیری ساده‌تر و عمیق‌تر شود.\n\n"
            + "با نیوارو می‌توانید برای امتحانات مدرسه، امتحانات نوبت اول و دوم و آزمون‌های ورودی مدارس تیزهوشان و نمونه دولتی آماده شوید؛ هر زمان و هر جا که بخواهید."
    }
}
