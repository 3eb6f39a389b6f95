/*
 * Turns the JSON objects of meeting, homework, checkout and transaction answers into plain
 * records. Each fromMap wraps its map in a JsonReader labelled with the record's name, pulls the
 * fields out by key and returns a new value, so calls share no state. Containers name their
 * element type in requiredList or requiredRecord, and the four course meeting records go through
 * one template. Where the result of a read is not assigned, the key is still put to the reader but
 * its value does not reach the caller.
 */
#include "activity_records.h"

namespace nivaro {

MeetingVideo MeetingVideo::fromMap(const QJsonObject& map) {
    const JsonReader r(map, "MeetingVideo");
    MeetingVideo out;
    // Id, title and description are put to the reader without being stored; only the banner path
    // and the link are kept.
    r.checkInt("Id");
    r.checkText("Title");
    r.checkTextOrNull("Description");
    out.bannerPicPath = r.optionalText("BannerPicPath");
    out.link = r.requiredText("Link");
    return out;
}

MeetingBooklet MeetingBooklet::fromMap(const QJsonObject& map) {
    const JsonReader r(map, "MeetingBooklet");
    MeetingBooklet out;
    r.checkInt("Id");
    out.title = r.requiredText("Title");
    // Required here, while the video and homework records read their description through the
    // variants that allow for null.
    out.description = r.requiredText("Description");
    out.filePath = r.requiredText("FilePath");
    return out;
}

MeetingHomework MeetingHomework::fromMap(const QJsonObject& map) {
    const JsonReader r(map, "MeetingHomework");
    MeetingHomework out;
    out.id = r.requiredInt("Id");
    out.title = r.requiredText("Title");
    // Nothing from here down is stored, and the grade is read only to be discarded.
    // Homework::fromMap is the decoder that keeps the deadline, description, both file paths and
    // the grade.
    r.checkText("ExpiredDate");
    r.checkBool("IsAnswered");
    r.checkTextOrNull("Description");
    r.checkTextOrNull("FilePath");
    r.checkTextOrNull("FilePathAnswered");
    (void)r.optionalReal("Grade");
    return out;
}

MeetingQuiz MeetingQuiz::fromMap(const QJsonObject& map) {
    const JsonReader r(map, "MeetingQuiz");
    MeetingQuiz out;
    out.name = r.requiredText("Name");
    out.startDateTime = r.requiredText("StartDateTime");
    out.endDateTime = r.requiredText("EndDateTime");
    out.resAccessTime = r.optionalText("ResAccessTime");
    r.checkBool("IsFinalized");
    out.hasNegativePoint = r.requiredBool("HasNegativePoint");
    out.analysisVideoLink = r.optionalText("AnalysisVideoLink");
    // This record reads no "Id" key; the online exam id is the one number here that identifies the
    // quiz.
    out.onlineExamId = r.requiredInt("OnlineExamId");
    out.duration = r.requiredInt("Duration");
    out.onlineExamQuestionCount = r.requiredInt("OnlineExamQuestionCount");
    r.checkTextOrNull("PDFQuestionAnswer");
    out.canUserAccessRes = r.requiredBool("CanUserAccessRes");
    out.canUserJoinExam = r.requiredBool("CanUserJoinExam");
    return out;
}

namespace {
// Shared body of the four course meeting decoders, which differ only in record label and list key.
// A type used here needs courseName, courseMeetingName and an items container with a value_type.
template <class Contents>
Contents decodeMeeting(const QJsonObject& map, const char* record, const char* itemsKey) {
    const JsonReader r(map, record);
    Contents out;
    out.courseName = r.requiredText("CourseName");
    out.courseMeetingName = r.requiredText("CourseMeetingName");
    using Item = typename decltype(out.items)::value_type;
    // The element type is taken from the declaration of items, so changing that declaration also
    // changes which record decodes the list.
    out.items = r.requiredList<Item>(itemsKey);
    return out;
}
} // namespace

CourseMeetingVideo CourseMeetingVideo::fromMap(const QJsonObject& map) {
    return decodeMeeting<CourseMeetingVideo>(map, "CourseMeetingVideo", "CourseMeetingVideos");
}
CourseMeetingBooklet CourseMeetingBooklet::fromMap(const QJsonObject& map) {
    return decodeMeeting<CourseMeetingBooklet>(map, "CourseMeetingBooklet", "CourseMeetingBooklets");
}
CourseMeetingHomework CourseMeetingHomework::fromMap(const QJsonObject& map) {
    return decodeMeeting<CourseMeetingHomework>(map, "CourseMeetingHomework", "CourseMeetingHomeworks");
}
CourseMeetingQuiz CourseMeetingQuiz::fromMap(const QJsonObject& map) {
    // The quiz list does not follow the key pattern of the other three: its key is
    // "StudentOnlineExams".
    return decodeMeeting<CourseMeetingQuiz>(map, "CourseMeetingQuiz", "StudentOnlineExams");
}

ExamQuestion ExamQuestion::fromMap(const QJsonObject& map) {
    const JsonReader r(map, "ExamQuestion");
    // The braces pass the path by position, so a member added ahead of it would receive the path
    // instead.
    return ExamQuestion{r.optionalText("PDFQuestionPath")};
}

Homework Homework::fromMap(const QJsonObject& map) {
    const JsonReader r(map, "Homework");
    Homework out;
    r.checkInt("Id");
    out.title = r.requiredText("Title");
    out.expiredDate = r.requiredText("ExpiredDate");
    r.checkBool("IsAnswered");
    out.description = r.optionalText("Description");
    out.filePath = r.optionalText("FilePath");
    out.filePathAnswered = r.optionalText("FilePathAnswered");
    out.grade = r.optionalReal("Grade");
    out.courseName = r.requiredText("CourseName");
    // Keys match letter for letter, and this spelling differs from the "CourseMeetingName" read in
    // decodeMeeting, so the two are not interchangeable.
    out.cousreMeetingName = r.requiredText("CousreMeetingName");
    return out;
}

PurchaseInfo PurchaseInfo::fromMap(const QJsonObject& map) {
    const JsonReader r(map, "PurchaseInfo");
    PurchaseInfo out;
    out.academyProductName = r.requiredText("AcademyProductName");
    out.levelName = r.requiredText("LevelName");
    out.academyProductTypeName = r.requiredText("AcademyProductTypeName");
    return out;
}

PaymentInfo PaymentInfo::fromMap(const QJsonObject& map) {
    const JsonReader r(map, "PaymentInfo");
    PaymentInfo out;
    // Amounts are read as 64-bit integers: 3000000000 would not fit in 32 bits, whose signed limit
    // is 2147483647. Only the percentage is a real number.
    out.price = r.requiredInt64("Price");
    out.paymentAmount = r.requiredInt64("PaymentAmount");
    out.priceWithDiscount = r.requiredInt64("PriceWithDiscount");
    out.totalDiscountCodeAmount = r.requiredInt64("TotalDiscountCodeAmount");
    out.discountPercent = r.requiredReal("DiscountPercent");
    return out;
}

PaymentDetail PaymentDetail::fromMap(const QJsonObject& map) {
    const JsonReader r(map, "PaymentDetail");
    PaymentDetail out;
    out.purchaseInfo = r.requiredRecord<PurchaseInfo>("PurchaseInfo");
    out.paymentInfo = r.requiredRecord<PaymentInfo>("PaymentInfo");
    out.bankPaymentUrl = r.requiredText("BankPaymentUrl");
    // The order hash is put to the reader but not handed on; callers get the purchase, the amounts
    // and the bank address.
    r.checkText("HashOrderId");
    return out;
}

OnlineTransaction OnlineTransaction::fromMap(const QJsonObject& map) {
    const JsonReader r(map, "OnlineTransaction");
    OnlineTransaction out;
    out.regDateTime = r.requiredText("RegDateTime");
    out.invoiceNo = r.requiredText("InvoiceNo");
    out.financialTransactionTypes = r.requiredText("FinancialTransactionTypes");
    out.previousBalance = r.requiredInt64("PreviousBalance");
    return out;
}

// Reads four keys and returns a default value, so nothing from the map can be found in the result.
ScoresTransaction ScoresTransaction::fromMap(const QJsonObject& map) {
    const JsonReader r(map, "ScoresTransaction");
    r.checkInt("Id");
    r.checkText("CustomerScoreTypeName");
    r.checkText("RegDateTime");
    r.checkText("Description");
    return {};
}

Transaction Transaction::fromMap(const QJsonObject& map) {
    const JsonReader r(map, "Transaction");
    Transaction out;
    out.balance = r.requiredInt64("Balance");
    // The money entries sit two levels deep under the same key, as in {"Transactions":
    // {"Transactions": [...]}}, so the outer object is taken first and gets its own reader.
    // "ScoresTransactions" is a list directly in the outer map.
    const QJsonObject money = r.requiredObject("Transactions");
    out.transactions =
        JsonReader(money, "Transaction", "Transactions").requiredList<OnlineTransaction>("Transactions");
    out.scoresTransactions = r.requiredList<ScoresTransaction>("ScoresTransactions");
    return out;
}

} // namespace nivaro
