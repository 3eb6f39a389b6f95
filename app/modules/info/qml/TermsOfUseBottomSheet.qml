import QtQuick
import QtQuick as QQ
import Nivaro.Core
import Nivaro.UiKit as UI

// The terms of use.
InfoSheet {
    id: root
    objectName: "termsSheet"

    title: "قوانین و مقررات"

    UI.Card {
        width: parent ? parent.width : 0
        height: 170
        color: Theme.secondary.color
        borderRadius: 8
        clipContent: true
        cornerColor: Theme.surfaceHigh
        UI.Icon {
            anchors.centerIn: parent
            iconSize: 110
            source: UiKitStyle.tint("#FDFDFD", "assets/icons/regular/file-text.svg")
        }
    }
    UI.Text {
        width: parent ? parent.width : 0
        text: "قوانین و مقررات سامانه آموزشی نیوارو"
        type: TextType.H4
        wrapMode: QQ.Text.WordWrap
    }
    TermsItem {
        width: parent ? parent.width : 0
        title: "مقدمه"
        lineLimit: 3
        text: "نصب و استفاده از اپلیکیشن نیوارو به معنای پذیرش کامل قوانین و مقررات زیر است. لطفا پیش از استفاده، این متن را با دقت مطالعه کنید."
    }
    TermsItem {
        width: parent ? parent.width : 0
        title: "اطلاعات حساب کاربری"
        lineLimit: 8
        text: "کاربر موظف است اطلاعات درست و کامل خود را هنگام ثبت نام وارد کند. حفاظت از حساب کاربری و شماره موبایلی که با آن وارد می‌شوید بر عهده خود شماست و هر فعالیتی که با حساب شما انجام شود به نام شما ثبت می‌شود. در صورت مشاهده هرگونه استفاده غیرمجاز از حساب کاربری، باید بی‌درنگ موضوع را به پشتیبانی نیوارو اطلاع دهید."
    }
    TermsItem {
        width: parent ? parent.width : 0
        title: "حریم خصوصی"
        lineLimit: 3
        text: "اطلاعات شخصی کاربران مطابق سیاست حفظ حریم خصوصی نیوارو نگهداری می‌شود و بدون رضایت کاربر در اختیار دیگران قرار نمی‌گیرد یا منتشر نمی‌شود."
    }
    TermsItem {
        width: parent ? parent.width : 0
        title: "حقوق مالکیت فکری"
        lineLimit: 8
        text: "تمامی محتوای اپلیکیشن، از جمله فیلم‌های آموزشی، جزوه‌ها، آزمون‌ها، نمونه سوالات، تصاویر و متن‌ها، متعلق به نیوارو است. هرگونه کپی، انتشار، فروش یا استفاده تجاری از این محتوا بدون اجازه کتبی نیوارو ممنوع است و پیگرد قانونی دارد."
    }
    TermsItem {
        width: parent ? parent.width : 0
        title: "استفاده مجاز"
        lineLimit: 8
        text: "استفاده از نیوارو تنها برای اهداف آموزشی و در چارچوب قوانین کشور مجاز است. هرگونه تلاش برای دسترسی غیرمجاز، اختلال در کار سامانه یا سوءاستفاده از خدمات آن پیگرد قانونی خواهد داشت."
    }
    TermsItem {
        width: parent ? parent.width : 0
        title: "پرداختها و بازپرداخت"
        lineLimit: 3
        text: "دسترسی به محتوای غیررایگان تنها پس از پرداخت هزینه آن ممکن است. درخواست بازپرداخت مطابق سیاست بازگشت وجه اعلام شده در نیوارو بررسی می‌شود."
    }
    TermsItem {
        width: parent ? parent.width : 0
        title: "لغو یا تعلیق حساب کاربری"
        lineLimit: 8
        text: "نیوارو می‌تواند حساب کاربرانی را که قوانین را رعایت نکنند، بدون نیاز به اطلاع قبلی مسدود یا حذف کند و کاربر در این باره ادعایی نخواهد داشت."
    }
    TermsItem {
        width: parent ? parent.width : 0
        title: "تغییرات در قوانین"
        lineLimit: 3
        text: "نیوارو می‌تواند این قوانین را در هر زمان تغییر دهد. ادامه استفاده از اپلیکیشن پس از تغییرات به معنای پذیرش نسخه جدید قوانین است."
    }
    TermsItem {
        width: parent ? parent.width : 0
        title: "مسئولیتها و محدودیتها"
        lineLimit: 5
        text: "نیوارو در قبال قطعی یا کندی اینترنت، اختلال در سرورها یا خدماتی که توسط اشخاص ثالث ارائه می‌شوند مسئولیتی ندارد، هرچند همواره برای رفع سریع چنین مشکلاتی تلاش می‌کند."
    }
}
