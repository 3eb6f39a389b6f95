#pragma once

#include "domains/business_repository/models/activity_records.h"
#include "domains/business_repository/models/catalog_items.h"
#include "domains/business_repository/models/contents.h"
#include "domains/business_repository/models/course_detail.h"
#include "domains/business_repository/models/group_detail.h"
#include "domains/business_repository/models/reference_records.h"

#include "data_providers/downloads/file_downloads.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <qcorotask.h>

namespace nivaro {

class BusinessHttpClient;
struct BusinessResponse;
struct BusinessUrls;

// Every content request of the client and how its answer becomes records. Holds nothing but the
// client and the endpoint table. A token argument is sent as bearer when it is not empty; state
// holders pass it only where the operation needs it (always, or only while signed in).
//
// Failures: transport failures as the client raises them (it has already told the student);
// decode failures as DecodeError; a refused checkout or exam link as AppError with the service's
// message. Favorite and homework operations report a refusal as false.
// A checkout with the two "Force" values of its return addresses, which only this client knows
// until the bank sends the student back.
struct Checkout {
    PaymentDetail detail;
    QString successForce;
    QString errorForce;
};

class BusinessRepository {
public:
    BusinessRepository(BusinessHttpClient& client, const BusinessUrls& urls);
    // The one instance over BusinessWS (after its init).
    static const BusinessRepository& init();

    // Catalog lists: the whole collection in one page.
    QCoro::Task<QList<Course>> readCourses(std::optional<bool> filterFreePrice, std::optional<int> lessonId,
                                           std::optional<int> levelId, QString searchValue) const;
    QCoro::Task<QList<ExamGroup>> readExamGroups(std::optional<bool> filterFreePrice,
                                                 std::optional<int> lessonId, std::optional<int> levelId,
                                                 QString searchValue) const;
    QCoro::Task<QList<BookletGroup>> readBookletGroups(std::optional<int> lessonId,
                                                       std::optional<int> levelId, QString searchValue) const;
    QCoro::Task<QList<QuestionGroup>>
    readQuestionGroups(std::optional<int> lessonId, std::optional<int> levelId, QString searchValue) const;
    QCoro::Task<QList<Video>> readVideos(std::optional<bool> isVip, std::optional<int> lessonId,
                                         std::optional<int> levelId, QString searchValue) const;

    // Section pages.
    QCoro::Task<CourseSectionDetail> readCoursesSection(std::optional<bool> filterFreePrice,
                                                        std::optional<int> levelId, QString searchValue,
                                                        int sectionId) const;
    QCoro::Task<ExamGroupSectionDetail> readExamGroupsSection(std::optional<bool> filterFreePrice,
                                                              std::optional<int> levelId, QString searchValue,
                                                              int sectionId) const;
    QCoro::Task<BookletGroupSectionDetail> readBookletGroupsSection(std::optional<int> levelId,
                                                                    QString searchValue, int sectionId) const;
    QCoro::Task<QuestionGroupSectionDetail>
    readQuestionGroupsSection(std::optional<int> levelId, QString searchValue, int sectionId) const;
    QCoro::Task<VideoSectionDetail> readVideosSection(std::optional<bool> isVip, std::optional<int> levelId,
                                                      int sectionId, QString searchValue) const;

    // Details.
    QCoro::Task<CourseDetail> readCourseDeTail(int courseId, QString token) const;
    QCoro::Task<ExamDetail> readExamDeTail(int examGroupId, QString token) const;
    QCoro::Task<BookletGroupDetail> readBookletGroup(int groupId, QString token) const;
    QCoro::Task<QuestionGroupDetail> readQuestionGroup(int groupId, QString token) const;
    QCoro::Task<VideoDetail> readVideo(int videoId, QString token) const;
    QCoro::Task<Homework> readHomework(int homeworkId, QString token) const;

    // Dashboard, academy and search.
    QCoro::Task<Contents> readContents(int gradeId) const; // 0: the home dashboard
    QCoro::Task<AcademyCount> readAcademyCount(QString token) const;
    QCoro::Task<OnlineClassLink> readOnlineClassLink(int classId, QString token) const;
    QCoro::Task<OnlineClassLink> readFreeOnlineClassLink(int classId, QString token) const;
    QCoro::Task<Search> readSearch(std::optional<bool> filterFreePrice, std::optional<bool> isVip,
                                   std::optional<int> levelId, QString searchValue) const;

    // Reference lists.
    QCoro::Task<QList<EducationalLevel>> readEducationalLevels() const;
    QCoro::Task<QList<Lesson>> readLessons(int levelId) const;
    QCoro::Task<QList<Province>> readProvinces() const;
    QCoro::Task<QList<City>> readcities(int provinceId) const;

    // The student's own lists.
    QCoro::Task<QList<Course>> readMyCourse(QString token) const;
    QCoro::Task<QList<ExamGroup>> readMyExams(QString token) const;
    QCoro::Task<QList<Course>> readMyBooklet(QString token) const;
    QCoro::Task<QList<Course>> readMyHomework(QString token) const;
    QCoro::Task<QList<Course>> readMyQuiz(QString token) const;

    // Course contents.
    QCoro::Task<QList<CourseMeetingBooklet>> readCourseBooklets(int courseId, QString token) const;
    QCoro::Task<QList<CourseMeetingHomework>> readCourseHomeworks(int courseId, QString token) const;
    QCoro::Task<QList<CourseMeetingQuiz>> readCourseQuizzes(int courseId, QString token) const;
    QCoro::Task<CourseMeetingVideo> readCourseMeetingVideo(int meetingId, QString token) const;
    QCoro::Task<CourseMeetingBooklet> readCourseMeetingBooklet(int meetingId, QString token) const;
    QCoro::Task<CourseMeetingHomework> readCourseMeetingHomework(int meetingId, QString token) const;
    QCoro::Task<CourseMeetingQuiz> readCourseMeetingQuiz(int meetingId, QString token) const;

    // Quizzes and exams.
    QCoro::Task<ExamQuestion> readQuizQuestion(int onlineExamId, QString token) const;
    QCoro::Task<ExamQuestion> readQuizAnswerQuestion(int onlineExamId, QString token) const;
    QCoro::Task<QString> onlineExamLink(int onlineExamId, QString token) const;
    QCoro::Task<QByteArray> readOnlineExamResult(int onlineExamId, QString token) const; // PDF bytes
    QCoro::Task<QByteArray> readEntranceCard(int onlineExamId, QString token) const;     // JPEG bytes
    // The same two files for the download service (the file name is the caller's).
    DownloadRequest onlineExamResultDownload(int onlineExamId, const QString& token) const;
    DownloadRequest entranceCardDownload(int onlineExamId, const QString& token) const;

    // Favorites: the envelope's success flag.
    QCoro::Task<bool> addFavorBooklet(int bookletId, QString token) const;
    QCoro::Task<bool> deleteFavorBooklet(int bookletId, QString token) const;
    QCoro::Task<bool> addFavorQuestion(int questionId, QString token) const;
    QCoro::Task<bool> deleteFavorQuestion(int questionId, QString token) const;
    QCoro::Task<bool> addFavorVideo(QString token, int videoId) const;
    QCoro::Task<bool> deleteFavorVideo(QString token, int videoId) const;
    QCoro::Task<QList<Booklet>> readFavorBooklet(std::optional<bool> isVip, std::optional<int> levelId,
                                                 QString token) const;
    QCoro::Task<QList<Question>> readFavorQuestion(std::optional<bool> isVip, std::optional<int> levelId,
                                                   QString token) const;
    QCoro::Task<QList<Video>> readFavorVideos(std::optional<bool> isVip, std::optional<int> levelId,
                                              QString token) const;

    // Orders, transactions and homework. productTypeId: 1 a course, 2 a meeting, 3 an exam group,
    // 5 one exam; an empty discount code sends none.
    QCoro::Task<PaymentDetail> addOrder(QString discountCode, int productId, int productTypeId,
                                        QString token) const;
    // The same checkout, with the return values it was created with.
    QCoro::Task<Checkout> addCheckout(QString discountCode, int productId, int productTypeId,
                                      QString token) const;
    QCoro::Task<Transaction> readTransactions(QString token) const;
    // fileData: the answer file as a "data:" address.
    QCoro::Task<bool> uploadHomework(QString fileData, int homeworkId, QString token) const;
    // The same, reporting the bytes sent so far of the whole request.
    QCoro::Task<bool> uploadHomework(QString fileData, int homeworkId, QString token,
                                     std::function<void(qint64 sent, qint64 total)> onSendProgress) const;

private:
    QCoro::Task<BusinessResponse> get(QString path, QVariant param, QVariantMap query, QString token) const;

    BusinessHttpClient& m_client;
    const BusinessUrls& m_urls;
};

} // namespace nivaro
