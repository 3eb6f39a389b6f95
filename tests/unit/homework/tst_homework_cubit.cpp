// The homework page's state holder against a local server on 127.0.0.1: picking the answer file
// (a test chooser), the size limit, the upload with its progress and faces, and the reload after it.
#include "modules/homework/cubit/homework_cubit.h"
#include "platform/platform_services.h"
#include "signed_in_student.h"

#include <QFile>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

using namespace nivaro;
using namespace nivaro::test;

namespace {

// The 61 here, the "Id" in homework() and the id set in loaded() belong together; change one and
// the page asks for a path without a prepared answer.
const QString homeworkPath = QStringLiteral("/v1/Trainings/Homeworks/61");
const QString answerPath = QStringLiteral("/v1/Trainings/Homeworks/AddAnswer");

// The flag sets both "IsAnswered" and the answer's path, so the two cannot contradict each other.
// A JSON null as grade stands for homework not graded yet.
QJsonObject homework(bool answered, QJsonValue grade = 18.5) {
    return QJsonObject{
        {"Id", 61},
        {"Title", "تمرین فصل دوم"},
        {"ExpiredDate", "1403/08/01"},
        {"IsAnswered", answered},
        {"Description", "حل کنید"},
        {"FilePath", "https://cdn.test/q.pdf"},
        {"FilePathAnswered", answered ? QJsonValue("https://cdn.test/a.pdf") : QJsonValue::Null},
        {"Grade", grade},
        {"CourseName", "فیزیک"},
        {"CousreMeetingName", "جلسه دوم"}};
}

// The file chooser of a test: answers with a prepared path, or as if cancelled.
class PreparedChooser : public FileChooser {
public:
    // nullopt stands for a cancelled choice. The file types asked for are ignored, so the prepared
    // path comes back whatever the page requests.
    explicit PreparedChooser(std::optional<QString> answer) : m_answer(std::move(answer)) {}
    QCoro::Task<std::optional<QString>> pickFile(QStringList) override { co_return m_answer; }

private:
    std::optional<QString> m_answer;
};

} // namespace

// The server and student are set up once; init() then clears prepared answers and recorded
// requests, so request counts start from zero in each test and row. A test registers its own
// answers before the call that needs them, and a later answer for the same path takes the place of
// the earlier one.
class TstHomeworkCubit : public QObject {
    Q_OBJECT
    SignedInStudent m_student;
    QTemporaryDir m_files;

    // Writes over a file of the same name, which fileThatGrewOverTheLimitIsNotSent uses to change
    // a file already chosen. If the file cannot be opened, the path returned is empty.
    QString fileOf(const QString& name, qint64 size) {
        const QString path = m_files.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return {};
        // A PDF signature, then filler.
        QByteArray bytes("%PDF-1.4\n");
        // The signature has 9 bytes, so for 1023 another 1014 are added. For a size under 9 the
        // max keeps the count from going negative, and left() below cuts the signature short.
        bytes.append(QByteArray(std::max<qint64>(0, size - bytes.size()), 'x'));
        f.write(bytes.left(size));
        return path;
    }
    // Replaces the chooser for the whole process, so it has to be called before addHomeworkFile().
    void pickWith(std::optional<QString> answer) {
        Platform::setFileChooser(std::make_unique<PreparedChooser>(std::move(answer)));
    }
    std::unique_ptr<HomeworkCubit> loaded() {
        auto cubit = std::make_unique<HomeworkCubit>(m_student.business.get(), m_student.user.get());
        cubit->setHomeworkId(61);
        // runVoid() gives a true value when the task failed, which is why successful calls are
        // written as !runVoid(...) throughout. A failed load only warns here; the checks of the
        // calling test then decide.
        if (runVoid(cubit->init()))
            qWarning("homework did not load");
        return cubit;
    }

private slots:
    void initTestCase() {
        QVERIFY(m_files.isValid());
        QVERIFY(m_student.setUp());
    }
    void init() {
        m_student.server.clearAnswers();
        m_student.server.clearRequests();
        m_student.signIn();
        // By default the homework is unanswered, the state in which an upload is offered.
        m_student.server.on(homeworkPath, CannedAnswer::envelope(true, homework(false)));
    }

    void picking_data() {
        QTest::addColumn<qint64>("size"); // -1: the chooser is cancelled
        QTest::addColumn<bool>("opensDialog");
        QTest::addColumn<QString>("sizeText");
        QTest::newRow("cancelled") << qint64(-1) << false << QString();
        // One byte under 1024 is still shown in whole bytes. From there two decimals are used:
        // 1536 / 1024 is 1.50 KB, and 1024 * 1024 bytes make 1.00 MB.
        QTest::newRow("1,023 bytes") << qint64(1023) << true << "1023 B";
        QTest::newRow("1,536 bytes") << qint64(1536) << true << "1.50 KB";
        QTest::newRow("1,048,576 bytes") << qint64(1048576) << true << "1.00 MB";
        // The limit itself is allowed; the next row, one byte larger, is refused.
        QTest::newRow("at the limit") << HomeworkCubit::maxUploadBytes << true << "10.00 MB";
        QTest::newRow("over the limit") << HomeworkCubit::maxUploadBytes + 1 << false << QString();
    }
    void picking() {
        QFETCH(qint64, size);
        QFETCH(bool, opensDialog);
        QFETCH(QString, sizeText);
        auto cubit = loaded();
        pickWith(size < 0 ? std::nullopt
                          : std::optional<QString>(fileOf(QStringLiteral("answer.pdf"), size)));
        // The spies start after loading, so only what the choice itself sets off is counted.
        QSignalSpy dialog(cubit.get(), &HomeworkCubit::showUploadHomeworkDialog);
        QSignalSpy notices(SnackBar::instance(), &SnackBar::shown);
        // Cancelling and choosing too large a file are ordinary outcomes: the task does not fail,
        // and the result is read from the state and the notices.
        QVERIFY(!runVoid(cubit->addHomeworkFile()));
        QCOMPARE(dialog.count(), opensDialog ? 1 : 0);
        QCOMPARE(cubit->state().homeworkSize, sizeText);
        QCOMPARE(cubit->state().homeworkFile.has_value(), opensDialog);
        QVERIFY(!cubit->state().filePickerLoading);
        // An over-size file is refused at once, with the reason.
        const bool tooLarge = size > HomeworkCubit::maxUploadBytes;
        QCOMPARE(notices.count(), tooLarge ? 1 : 0);
        if (tooLarge)
            QCOMPARE(notices.at(0).at(0).toString(), HomeworkCubit::tooLargeNotice());
        if (opensDialog) {
            QCOMPARE(cubit->state().homeworkFileName(), QStringLiteral("answer"));
            QCOMPARE(cubit->state().homeworkFileExtension(), QStringLiteral("pdf"));
        }
        // Choosing a file sends nothing; the request waits for uploadTapped().
        QCOMPARE(m_student.requestsTo(answerPath), 0);
    }

    void uploadSucceedsAndReloads() {
        auto cubit = loaded();
        QVERIFY(cubit->state().canUpload());
        pickWith(fileOf(QStringLiteral("answer.pdf"), 300 * 1024));
        QVERIFY(!runVoid(cubit->addHomeworkFile()));
        m_student.server.on(answerPath, CannedAnswer::envelope(true));
        // After the upload the service has the answer.
        m_student.server.on(homeworkPath, CannedAnswer::envelope(true, homework(true)));

        QList<int> faces;
        QList<double> progress;
        // Connected after the file was chosen, so only changes from the upload onward are
        // recorded. Progress steps signal a change too, so a face is noted only when it differs
        // from the last one.
        connect(cubit.get(), &HomeworkCubit::stateChanged, this, [&] {
            if (faces.isEmpty() || faces.last() != int(cubit->state().fileUploadStatus))
                faces << int(cubit->state().fileUploadStatus);
            progress << cubit->state().uploadProgress;
        });
        QVERIFY(!runVoid(cubit->uploadTapped()));
        // An exact list: the reload that follows the upload must not bring up another face.
        QCOMPARE(faces, (QList<int>{int(FileUploadStatus::uploading), int(FileUploadStatus::success)}));
        QVERIFY(!cubit->state().uploadLoading);
        // The share sent was reported and reached the whole request.
        QVERIFY(std::any_of(progress.cbegin(), progress.cend(), [](double p) { return p > 0; }));
        QCOMPARE(cubit->state().uploadProgress, 1.0);
        // The answer is shown and no longer offered.
        QVERIFY(cubit->state().homework->filePathAnswered);
        QVERIFY(!cubit->state().canUpload());

        // The answer travelled as a data address of the file itself.
        RecordedRequest sent;
        for (const RecordedRequest& r : m_student.server.requests())
            if (r.path == answerPath)
                sent = r;
        const QJsonObject body = QJsonDocument::fromJson(sent.body).object();
        QCOMPARE(body.value("homeWorkId").toInt(), 61);
        const QString data = body.value("filePath").toString();
        QVERIFY2(data.startsWith(QLatin1String("data:application/pdf;base64,")), qPrintable(data.left(40)));
        // Decodes what follows the comma, since the part before it is the type label and not
        // base64. The size must be the original 307200 bytes, not the longer encoded length.
        QCOMPARE(QByteArray::fromBase64(data.mid(data.indexOf(',') + 1).toLatin1()).size(), 300 * 1024);
    }

    // The upload is accepted but the reload after it gets a 500. The student's answer did arrive,
    // so the face stays at success, the homework loaded earlier stays, and the task reports no
    // failure.
    void failedReloadKeepsSuccessAndHomework() {
        auto cubit = loaded();
        pickWith(fileOf(QStringLiteral("answer.pdf"), 2048));
        QVERIFY(!runVoid(cubit->addHomeworkFile()));
        m_student.server.on(answerPath, CannedAnswer::envelope(true));
        m_student.server.on(homeworkPath, CannedAnswer::json(500, QJsonObject{}));
        QVERIFY(!runVoid(cubit->uploadTapped()));
        QCOMPARE(int(cubit->state().fileUploadStatus), int(FileUploadStatus::success));
        QVERIFY(cubit->state().homework.has_value());
        QVERIFY(!cubit->state().uploadLoading);
    }

    void refusedUploadKeepsTheFile_data() {
        QTest::addColumn<int>("status");
        // Here the HTTP status says success and the refusal is in the envelope; the other two rows
        // fail by status. All three must end the same way.
        QTest::newRow("refused") << 200;
        QTest::newRow("too large for the service") << 413;
        QTest::newRow("server failure") << 500;
    }
    void refusedUploadKeepsTheFile() {
        QFETCH(int, status);
        auto cubit = loaded();
        const QString path = fileOf(QStringLiteral("answer.pdf"), 2048);
        pickWith(path);
        QVERIFY(!runVoid(cubit->addHomeworkFile()));
        m_student.server.on(answerPath, CannedAnswer::envelope(false, QJsonValue::Null, "خطا", status));
        // The failure is told through the fail face, not through the task's result.
        QVERIFY(!runVoid(cubit->uploadTapped()));
        QCOMPARE(int(cubit->state().fileUploadStatus), int(FileUploadStatus::fail));
        // The chosen file is kept, so the student can try again without picking it a second time.
        QCOMPARE(cubit->state().homeworkFile, std::optional<QString>(path));
        QVERIFY(!cubit->state().uploadLoading);
        QVERIFY(cubit->state().canUpload());
        // Showing the dialog again starts at the review face.
        cubit->onShownUploadDialog();
        QCOMPARE(int(cubit->state().fileUploadStatus), int(FileUploadStatus::review));
    }

    void fileThatGrewOverTheLimitIsNotSent() {
        auto cubit = loaded();
        const QString path = fileOf(QStringLiteral("answer.pdf"), 2048);
        pickWith(path);
        QVERIFY(!runVoid(cubit->addHomeworkFile()));
        // Same path, new content: the file passed the check when it was chosen and is now 10 bytes
        // over, so the size has to be looked at again when sending.
        fileOf(QStringLiteral("answer.pdf"), HomeworkCubit::maxUploadBytes + 10);
        QVERIFY(!runVoid(cubit->uploadTapped()));
        QCOMPARE(int(cubit->state().fileUploadStatus), int(FileUploadStatus::fail));
        // The upload stops before any request goes out.
        QCOMPARE(m_student.requestsTo(answerPath), 0);
    }

    void loadStatuses() {
        auto cubit = loaded();
        QCOMPARE(int(cubit->state().homeworkPageStatus), int(HomeworkPageStatus::filled));
        // A failed refresh marks the error but keeps the homework to show.
        m_student.server.on(homeworkPath, CannedAnswer::json(500, QJsonObject{}));
        // Unlike the reload after an upload, a refresh asked for directly does report its failure.
        QVERIFY(runVoid(cubit->refresh()));
        QCOMPARE(int(cubit->state().homeworkPageStatus), int(HomeworkPageStatus::error));
        QVERIFY(cubit->state().homework.has_value());
        // Without a grade: none.
        m_student.server.on(homeworkPath, CannedAnswer::envelope(true, homework(false, QJsonValue::Null)));
        QVERIFY(!runVoid(cubit->refresh()));
        // A null grade becomes an absent value, so it cannot be mistaken for a grade of 0.
        QVERIFY(!cubit->state().homework->grade.has_value());
    }
};

QTEST_MAIN(TstHomeworkCubit)
#include "tst_homework_cubit.moc"
