#pragma once

#include "base/latest_request.h"
#include "domains/business_repository/models/activity_records.h"
#include "domains/downloads/file_download.h"
#include "ui_kit/controls/pending_work.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <qcorotask.h>

class QQmlEngine;
class QJSEngine;

namespace nivaro {

class BusinessRepository;
class UserRepository;

namespace ContentPageStatus {
Q_NAMESPACE
QML_ELEMENT
enum Value { error, filled, Error = error, Filled = filled };
Q_ENUM_NS(Value)
} // namespace ContentPageStatus

// Opens the address of a booklet or a file with the system's handler (http and https only: the
// address comes from the service). Videos play in the client's own player dialog.
class ContentLinks : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static ContentLinks* create(QQmlEngine*, QJSEngine*) { return new ContentLinks(); }
    Q_INVOKABLE static bool open(const QString& address);

private:
    ContentLinks() = default;
};

// The state of a meeting page (one meeting's items) or a course list page (one section per
// meeting, each a map of "courseMeetingName" and "items").
struct CourseContentState {
    Q_GADGET
    QML_VALUE_TYPE(courseContentState)
    Q_PROPERTY(bool loading MEMBER loading CONSTANT)
    Q_PROPERTY(bool refreshing MEMBER refreshing CONSTANT)
    Q_PROPERTY(nivaro::ContentPageStatus::Value pageStatus MEMBER pageStatus CONSTANT)
    Q_PROPERTY(QString courseName MEMBER courseName CONSTANT)
    Q_PROPERTY(QString courseMeetingName MEMBER courseMeetingName CONSTANT)
    Q_PROPERTY(QVariantList items MEMBER items CONSTANT)
    Q_PROPERTY(int version MEMBER version CONSTANT)
public:
    bool loading = false;
    bool refreshing = false;
    ContentPageStatus::Value pageStatus = ContentPageStatus::filled;
    QString courseName;
    QString courseMeetingName;
    QVariantList items;
    int version = 0; // which answer the items came from

    bool operator==(const CourseContentState& o) const {
        return loading == o.loading && refreshing == o.refreshing && pageStatus == o.pageStatus &&
               version == o.version;
    }
};

// What the pages of one meeting and the course lists share: the load with the student's token,
// its statuses, refresh and retry. `contentId` is the meeting id or, for a list, the course id.
class CourseContentCubit : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("one of the meeting or list pages")
    Q_PROPERTY(nivaro::CourseContentState state READ state NOTIFY stateChanged)
    Q_PROPERTY(int contentId READ contentId WRITE setContentId NOTIFY contentIdChanged)
public:
    CourseContentCubit(const BusinessRepository* business, UserRepository* user, QObject* parent);

    CourseContentState state() const { return m_state; }
    int contentId() const { return m_contentId; }
    void setContentId(int id);

    QCoro::Task<> init();
    QCoro::Task<> refresh();
    Q_INVOKABLE void onInit();
    Q_INVOKABLE void onRetry();
    Q_INVOKABLE void onRefresh();

signals:
    void stateChanged();
    void contentIdChanged();

protected:
    struct Loaded {
        QString courseName;
        QString courseMeetingName;
        QVariantList items;
    };
    virtual QCoro::Task<Loaded> fetch(const BusinessRepository* business, int id, QString token) = 0;

    template <class Contents> static Loaded meeting(const Contents& c) {
        return {c.courseName, c.courseMeetingName, variantList(c.items)};
    }
    template <class Contents> static Loaded sections(const QList<Contents>& list) {
        Loaded out;
        for (const Contents& c : list)
            out.items << QVariantMap{{QStringLiteral("courseMeetingName"), c.courseMeetingName},
                                     {QStringLiteral("items"), variantList(c.items)}};
        return out;
    }

    const BusinessRepository* m_business = nullptr;
    UserRepository* m_user = nullptr;

private:
    QCoro::Task<> load(bool withLoading);
    void emitState(const CourseContentState& next);
    int m_contentId = -1;
    CourseContentState m_state;
    int m_nextVersion = 1;
    LatestRequest m_request;
};

// The quiz operations of the meeting's quiz page and the course's quizzes page.
class QuizContentCubit : public nivaro::CourseContentCubit {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("one of the quiz pages")
public:
    using CourseContentCubit::CourseContentCubit;

    // The reference of the exam to enter, or nothing (no link, or a link without one).
    QCoro::Task<std::optional<QString>> onlineQuizLink(int onlineExamId);
    QCoro::Task<> quizFileTapped(int onlineExamId, bool answers);
    // Saves the result report through `control` (progress shown there) and opens it.
    QCoro::Task<QString> downloadAndSaveExamResult(int onlineExamId, FileDownload* control);

    // Each returns its work, so that the control that started it stays inert until it ends.
    Q_INVOKABLE nivaro::PendingWork* onOnlineQuizLinkTapped(int onlineExamId);
    Q_INVOKABLE nivaro::PendingWork* onQuizQuestionDownloadTapped(int onlineExamId);
    Q_INVOKABLE nivaro::PendingWork* onQuizAnswerQuestionDownloadTapped(int onlineExamId);
    Q_INVOKABLE nivaro::PendingWork* onShowResultTapped(int onlineExamId, nivaro::FileDownload* control);

signals:
    // The page opens the online exam with this reference.
    void enterQuiz(const QString& refId);
};

class CourseMeetingVideoCubit : public nivaro::CourseContentCubit {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit CourseMeetingVideoCubit(QObject* parent = nullptr);
    CourseMeetingVideoCubit(const BusinessRepository* b, UserRepository* u, QObject* parent = nullptr)
        : CourseContentCubit(b, u, parent) {}

protected:
    QCoro::Task<Loaded> fetch(const BusinessRepository* business, int id, QString token) override;
};

class CourseMeetingBookletCubit : public nivaro::CourseContentCubit {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit CourseMeetingBookletCubit(QObject* parent = nullptr);
    CourseMeetingBookletCubit(const BusinessRepository* b, UserRepository* u, QObject* parent = nullptr)
        : CourseContentCubit(b, u, parent) {}

protected:
    QCoro::Task<Loaded> fetch(const BusinessRepository* business, int id, QString token) override;
};

class CourseMeetingHomeworkCubit : public nivaro::CourseContentCubit {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit CourseMeetingHomeworkCubit(QObject* parent = nullptr);
    CourseMeetingHomeworkCubit(const BusinessRepository* b, UserRepository* u, QObject* parent = nullptr)
        : CourseContentCubit(b, u, parent) {}

protected:
    QCoro::Task<Loaded> fetch(const BusinessRepository* business, int id, QString token) override;
};

class CourseMeetingQuizCubit : public nivaro::QuizContentCubit {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit CourseMeetingQuizCubit(QObject* parent = nullptr);
    CourseMeetingQuizCubit(const BusinessRepository* b, UserRepository* u, QObject* parent = nullptr)
        : QuizContentCubit(b, u, parent) {}

protected:
    QCoro::Task<Loaded> fetch(const BusinessRepository* business, int id, QString token) override;
};

class CourseBookletsCubit : public nivaro::CourseContentCubit {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit CourseBookletsCubit(QObject* parent = nullptr);
    CourseBookletsCubit(const BusinessRepository* b, UserRepository* u, QObject* parent = nullptr)
        : CourseContentCubit(b, u, parent) {}

protected:
    QCoro::Task<Loaded> fetch(const BusinessRepository* business, int id, QString token) override;
};

class CourseHomeworksCubit : public nivaro::CourseContentCubit {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit CourseHomeworksCubit(QObject* parent = nullptr);
    CourseHomeworksCubit(const BusinessRepository* b, UserRepository* u, QObject* parent = nullptr)
        : CourseContentCubit(b, u, parent) {}

protected:
    QCoro::Task<Loaded> fetch(const BusinessRepository* business, int id, QString token) override;
};

class CourseQuizzesCubit : public nivaro::QuizContentCubit {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit CourseQuizzesCubit(QObject* parent = nullptr);
    CourseQuizzesCubit(const BusinessRepository* b, UserRepository* u, QObject* parent = nullptr)
        : QuizContentCubit(b, u, parent) {}

protected:
    QCoro::Task<Loaded> fetch(const BusinessRepository* business, int id, QString token) override;
};

} // namespace nivaro
