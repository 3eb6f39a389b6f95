#pragma once

#include <QString>
#include <QStringList>

namespace nivaro {

// Every path of the education service, in one table. Paths starting with "/" are relative to the
// client's base address (a custom base address moves them); the four online-exam calls at the end
// are absolute addresses on the site's host and never move with the base address.
struct BusinessUrls {
    // The site's address comes from the build settings (AppConfig) unless given.
    BusinessUrls();
    explicit BusinessUrls(const QString& siteUrl);

    QString addForRegister;                  // 1. POST: one-time code for a new account
    QString confirmAndAddUser;               // 2. POST: registration
    QString addForLogin;                     // 3. POST: one-time code for an existing account
    QString loginWithMobNo;                  // 4. POST: sign-in with the code
    QString reSendCode;                      // 5. POST: code sent again
    QString editProfile;                     // 6. POST: profile change
    QString appContents;                     // 7. GET: dashboard contents
    QString levels;                          // 8. GET: educational levels
    QString courses;                         // 9. GET: course and exam-group lists
    QString coursesSection;                  // 10. GET: course and exam-group section pages
    QString bookletGroups;                   // 11. GET: booklet-group list
    QString bookletGroupsSection;            // 12. GET: booklet-group section page
    QString bookletGroup;                    // 13. GET: booklet-group detail
    QString readBookletFavorites;            // 14. GET: booklet favorites
    QString addBookletFavorite;              // 15. POST: add a booklet favorite
    QString deleteBookletFavorite;           // 16. DELETE: remove a booklet favorite
    QString questionGroups;                  // 17. GET: sample-question group list
    QString questionGroupsSection;           // 18. GET: sample-question section page
    QString questionGroup;                   // 19. GET: sample-question group detail
    QString readQuestionFavorites;           // 20. GET: sample-question favorites
    QString addQuestionFavorite;             // 21. POST: add a sample-question favorite
    QString deleteQuestionFavorite;          // 22. DELETE: remove a sample-question favorite
    QString videos;                          // 23. GET: training-video list
    QString videosSection;                   // 24. GET: video section page
    QString video;                           // 25. GET: training-video detail
    QString readVideoFavorites;              // 26. GET: video favorites
    QString addVideoFavorite;                // 27. POST: add a video favorite
    QString deleteVideoFavorite;             // 28. DELETE: remove a video favorite
    QString search;                          // 29. GET: search
    QString freeOnlineClassLink;             // 30. GET: join link of a free online class
    QString joinToClass;                     // 31. GET: join link of one of the student's online classes
    QString studentCourses;                  // 32. GET: the student's courses and exams
    QString studentCoursesHasBooklet;        // 33. GET: the student's courses that have booklets
    QString studentCoursesHasHomWork;        // 34. GET: the student's courses that have homework
    QString studentCoursesHasQuezs;          // 35. GET: the student's courses that have quizzes
    QString courseBooklets;                  // 36. GET: booklets of a course
    QString courseHomeworks;                 // 37. GET: homework of a course
    QString courseQuezs;                     // 38. GET: quizzes of a course
    QString onlineExamLink;                  // 39. POST: permission and link to start an online exam
    QString course;                          // 40. GET: course and exam-group details
    QString meetingEntranceCard;             // 41. GET file "jpeg": entrance card picture
    QString courseMeetingBooklets;           // 42. GET: booklets of a course meeting
    QString courseMeetingHomework;           // 43. GET: homework of a course meeting
    QString courseMeetingVideos;             // 44. GET: videos of a course meeting
    QString courseMeetingQuezs;              // 45. GET: quizzes of a course meeting
    QString homework;                        // 46. GET: one homework
    QString addHomeworkAnswer;               // 47. POST: homework answer upload
    QString myAcademyCount;                  // 48. GET: counts for the academy page
    QString pdfQuestionPathLink;             // 49. GET: link to an exam's question file
    QString pdfQuestionAnswerLink;           // 50. GET: link to an exam's answer file
    QString examResultReport;                // 51. GET file "pdf": exam result report
    QString checkout;                        // 52. POST: order checkout
    QString transactionDetail;               // 53. GET: transactions
    QString studentUserProfile;              // 54. GET: the student's profile
    QString lessons;                         // 55. GET: lessons
    QString provinces;                       // 56. GET: provinces
    QString cities;                          // 57. GET: cities
    QString onlineExamQuestions;             // 58. GET: questions of an online exam
    QString onlineExamRemainingTime;         // 59. GET: remaining time of an online exam
    QString addOrUpdateMultipleChoiceAnswer; // 60. POST: one multiple-choice answer
    QString finalizeOnlineExam;              // 61. POST: end of an online exam

    // All entries in table order (61).
    QStringList all() const;
};

} // namespace nivaro
