#pragma once

#include "base/latest_request.h"
#include "domains/business_repository/models/activity_records.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <qcorotask.h>

namespace nivaro {

class BusinessRepository;
class UserRepository;

namespace HomeworkPageStatus {
Q_NAMESPACE
QML_ELEMENT
// QML reads only capitalised enumerators, hence the aliases.
enum Value { error, filled, Error = error, Filled = filled };
Q_ENUM_NS(Value)
} // namespace HomeworkPageStatus

// The face of the upload dialog.
namespace FileUploadStatus {
Q_NAMESPACE
QML_ELEMENT
enum Value {
    review,
    uploading,
    success,
    fail,
    Review = review,
    Uploading = uploading,
    Success = success,
    Fail = fail
};
Q_ENUM_NS(Value)
} // namespace FileUploadStatus

struct HomeworkState {
    Q_GADGET
    QML_VALUE_TYPE(homeworkState)
    Q_PROPERTY(bool loading MEMBER loading CONSTANT)
    Q_PROPERTY(bool uploadLoading MEMBER uploadLoading CONSTANT)
    Q_PROPERTY(bool filePickerLoading MEMBER filePickerLoading CONSTANT)
    Q_PROPERTY(nivaro::HomeworkPageStatus::Value homeworkPageStatus MEMBER homeworkPageStatus CONSTANT)
    Q_PROPERTY(QString homeworkSize MEMBER homeworkSize CONSTANT)
    Q_PROPERTY(QString homeworkFile READ homeworkFileValue CONSTANT)
    Q_PROPERTY(QString homeworkFileName READ homeworkFileName CONSTANT)
    Q_PROPERTY(QString homeworkFileExtension READ homeworkFileExtension CONSTANT)
    Q_PROPERTY(int showUploadHomeworkDlg MEMBER showUploadHomeworkDlg CONSTANT)
    Q_PROPERTY(nivaro::FileUploadStatus::Value fileUploadStatus MEMBER fileUploadStatus CONSTANT)
    Q_PROPERTY(double uploadProgress MEMBER uploadProgress CONSTANT)
    Q_PROPERTY(QVariant homework READ homeworkValue CONSTANT)
    Q_PROPERTY(bool canUpload READ canUpload CONSTANT)
public:
    bool loading = false;
    bool uploadLoading = false;
    bool filePickerLoading = false;
    HomeworkPageStatus::Value homeworkPageStatus = HomeworkPageStatus::filled;
    QString homeworkSize;
    std::optional<QString> homeworkFile; // the picked file's path
    int showUploadHomeworkDlg = 0;       // each new value opens the upload dialog once
    FileUploadStatus::Value fileUploadStatus = FileUploadStatus::review;
    // Share of the request sent, 0 to 1, while uploading.
    double uploadProgress = 0;
    std::optional<Homework> homework;
    int homeworkVersion = 0; // which answer `homework` came from

    QString homeworkFileValue() const { return homeworkFile.value_or(QString()); }
    QString homeworkFileName() const;      // without folder and extension
    QString homeworkFileExtension() const; // without the dot
    QVariant homeworkValue() const { return homework ? QVariant::fromValue(*homework) : QVariant(); }
    // The upload button: not loading and no answer sent yet.
    bool canUpload() const { return !loading && !(homework && homework->filePathAnswered); }

    bool operator==(const HomeworkState& o) const {
        return loading == o.loading && uploadLoading == o.uploadLoading &&
               filePickerLoading == o.filePickerLoading && homeworkPageStatus == o.homeworkPageStatus &&
               homeworkSize == o.homeworkSize && homeworkFile == o.homeworkFile &&
               showUploadHomeworkDlg == o.showUploadHomeworkDlg && fileUploadStatus == o.fileUploadStatus &&
               uploadProgress == o.uploadProgress && homeworkVersion == o.homeworkVersion &&
               homework.has_value() == o.homework.has_value();
    }
};

// The homework page's state holder: the homework, the picked answer file and its upload. Files
// over maxUploadBytes are refused when picked; the file is read and encoded off the interface
// thread, and the request reports how much of it has been sent.
class HomeworkCubit : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(nivaro::HomeworkState state READ state NOTIFY stateChanged)
    Q_PROPERTY(int homeworkId READ homeworkId WRITE setHomeworkId NOTIFY homeworkIdChanged)
public:
    // 10 MiB: the answer travels Base64-encoded inside one JSON request.
    static constexpr qint64 maxUploadBytes = qint64(10) * 1024 * 1024;

    explicit HomeworkCubit(QObject* parent = nullptr);
    HomeworkCubit(const BusinessRepository* business, UserRepository* user, QObject* parent = nullptr);

    HomeworkState state() const { return m_state; }
    int homeworkId() const { return m_homeworkId; }
    void setHomeworkId(int id);

    static QString tooLargeNotice();

    // The operations as tasks (load failures are passed on).
    QCoro::Task<> init();
    QCoro::Task<> getHomework();
    QCoro::Task<> refresh();
    QCoro::Task<> addHomeworkFile();
    QCoro::Task<> uploadTapped();
    QCoro::Task<bool> upload();

    Q_INVOKABLE void onInit();
    Q_INVOKABLE void onRetry();
    Q_INVOKABLE void onRefresh();
    Q_INVOKABLE void onAddHomeworkFile();
    Q_INVOKABLE void onShownUploadDialog();
    Q_INVOKABLE void onUploadTapped();

signals:
    void stateChanged();
    void homeworkIdChanged();
    // The page opens the upload dialog (once per picked file).
    void showUploadHomeworkDialog();

private:
    void emitState(const HomeworkState& next);
    const BusinessRepository* m_business = nullptr;
    UserRepository* m_user = nullptr;
    HomeworkState m_state;
    int m_homeworkId = -1;
    int m_nextVersion = 1;
    LatestRequest m_loadRequest;
};

} // namespace nivaro
