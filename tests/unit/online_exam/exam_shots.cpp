// Not a test: renders the online exam against a local demo service and saves a screenshot of each
// of its screens (loading, introduction, question, answer sheet, finish confirmation, finished,
// error), to look at them as a student would.
//   nivaro-exam-shots BASE_URL TOKEN REF_ID OUT_PREFIX [WIDTH] [HEIGHT]
#include "data_providers/business_ws/business_http_client.h"
#include "data_providers/business_ws/business_urls.h"
#include "domains/exam_repository/exam_repository.h"
#include "modules/online_exam/cubit/online_exam_cubit.h"
#include "tool_kit/languages/localization.h"
#include "ui_kit/images/tint_image_provider.h"
#include "ui_kit/theme/fonts.h"
#include "ui_kit/theme/theme.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTimer>
#include <QUrl>
#include <QtQml/qqmlextensionplugin.h>

#include <chrono>
#include <cstdio>
#include <functional>

// Statically linked QML modules need their plugins referenced from the executable, or the linker
// may leave them out and the imports in the QML text below would fail.
Q_IMPORT_QML_PLUGIN(Nivaro_ToolKitPlugin)
Q_IMPORT_QML_PLUGIN(Nivaro_PlatformPlugin)
Q_IMPORT_QML_PLUGIN(Nivaro_DomainsPlugin)
Q_IMPORT_QML_PLUGIN(Nivaro_UiBasePlugin)
Q_IMPORT_QML_PLUGIN(Nivaro_UiKitPlugin)
Q_IMPORT_QML_PLUGIN(Nivaro_CorePlugin)
Q_IMPORT_QML_PLUGIN(Nivaro_TimerPlugin)
Q_IMPORT_QML_PLUGIN(Nivaro_InteractiveViewerPlugin)
Q_IMPORT_QML_PLUGIN(Nivaro_OnlineExamPlugin)

using namespace std::chrono_literals;
using namespace nivaro;

int main(int argc, char** argv) {
    // Has to be set before Qt Quick Controls loads its style. A style already chosen in the
    // environment is kept.
    if (!qEnvironmentVariableIsSet("QT_QUICK_CONTROLS_STYLE"))
        qputenv("QT_QUICK_CONTROLS_STYLE", "Basic");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The program name counts as an argument, so 5 means the four required ones are there. Width
    // and height are positional: a height can only follow a width.
    if (args.size() < 5) {
        std::fprintf(stderr, "usage: nivaro-exam-shots BASE_URL TOKEN REF_ID OUT_PREFIX [WIDTH] [HEIGHT]\n");
        return 2;
    }
    const QUrl base(args.at(1));
    // The run answers a question and confirms the finish, so it must not reach a real service. The
    // host is compared literally: "localhost:8080" without a scheme has no host for QUrl and is
    // refused.
    if (base.host() != QLatin1String("127.0.0.1") && base.host() != QLatin1String("localhost")) {
        std::fprintf(stderr, "only a loopback service\n");
        return 2;
    }
    const QString token = args.at(2);
    const QString prefix = args.at(4);
    const int width = args.size() > 5 ? args.at(5).toInt() : 430;
    const int height = args.size() > 6 ? args.at(6).toInt() : 900;

    loadBundledFonts();
    // Static, so it outlives the view and the application, which are locals of main.
    static QObject root;
    Theme::instance()->init(&root, 1);
    Localization::instance()->init(&root, 2);

    BusinessHttpClient client(
        false, [](const DictionaryText&) {}, [] {}, base.toString());
    client.setTimeouts(10s, 10s, 10s);
    BusinessUrls urls(base.toString());
    ExamRepository exams(client, urls);
    // A lambda coroutine reads its captures from the closure, not from its own frame, so the
    // closure must live until the task has run.
    OnlineExamCubit cubit(&exams, args.at(3), [token]() -> QCoro::Task<QString> { co_return token; });

    // Declared after the cubit so that the QML scene, which refers to it, is torn down first.
    QQuickView view;
    view.engine()->addImportPath(QStringLiteral(":/qt/qml"));
    // The engine takes ownership of the provider.
    view.engine()->addImageProvider(QStringLiteral("tint"), new TintImageProvider());
    // Set before the component is created, because the givenCubit binding looks the name up then.
    // The cubit stays owned by main.
    view.engine()->rootContext()->setContextProperty(QStringLiteral("shotCubit"), &cubit);
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    const QByteArray qml =
        "import QtQuick\nimport Nivaro.Core\nimport Nivaro.OnlineExam\nimport Nivaro.UiKit as UI\n"
        "Item { OnlineExamPage { objectName: \"page\"; anchors.fill: parent; givenCubit: shotCubit }\n"
        "  UI.SnackBarOverlay { anchors.fill: parent } }\n";
    QQmlComponent component(view.engine());
    component.setData(qml, QUrl(QStringLiteral("qrc:/shots/ExamShot.qml")));
    // Null when the QML did not compile or its root is not an Item.
    auto* item = qobject_cast<QQuickItem*>(component.create());
    if (!item) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }
    view.setContent(QUrl(), &component, item);
    view.resize(width, height);
    view.show();
    QQuickItem* page = item->findChild<QQuickItem*>(QStringLiteral("page"));

    auto shot = [&](const char* name) {
        view.grabWindow().save(prefix + QLatin1String(name) + QStringLiteral(".png"));
    };
    auto closePopup = [&](const char* name) {
        // Popups are found by object name; when none matches, the loop does nothing.
        for (QObject* p : item->findChildren<QObject*>(QLatin1String(name)))
            QMetaObject::invokeMethod(p, "close");
    };
    // The steps, one every 1.5 seconds.
    const QList<std::function<void()>> steps{
        [&] { shot("1-introduction"); },
        [&] {
            closePopup("examDescriptionDialog");
            // Without a loaded exam the answer is skipped and the later shots show whatever the
            // page displays instead.
            if (cubit.state().exam)
                cubit.onQuestionAnswered(cubit.state().exam->questions.at(0).id, 2);
        },
        [&] { shot("2-question"); },
        [&] { QMetaObject::invokeMethod(page, "openSheet"); },
        [&] { shot("3-answer-sheet"); },
        [&] {
            // The sheet is closed first so that it does not cover the confirmation in the next
            // shot.
            closePopup("examOverviewSheet");
            cubit.onFinishExamTapped();
        },
        [&] { shot("4-finish-confirm"); },
        [&] { cubit.onFinishExamConfirmTapped(); },
        [&] { shot("5-finished"); },
        [&] { QCoreApplication::exit(0); },
    };
    // Early enough to catch the loading screen, provided the service has not answered within 60
    // ms.
    QTimer::singleShot(60, &app, [&] { shot("0-loading"); });
    // Step i runs at 3000 + i * 1500 ms: the question shot (i = 2) at 6000 and the exit (i = 9) at
    // 16500. The times are fixed and wait for no answer, so a new step must leave the page time to
    // settle before its shot.
    for (int i = 0; i < steps.size(); ++i)
        QTimer::singleShot(3000 + i * 1500, &app, steps.at(i));
    return app.exec();
}
