/*
 * Gives a list page for one section its base class and five concrete forms, one per record type.
 * The base holds the section id and title and switches off the filter features of
 * CatalogListCubit. Each concrete class adds its typed list and a fetchItems() override that ends
 * in keepSection(). The title and the rows are written together by the function that keepSection()
 * returns, so a page does not pair the title of one answer with the rows of another.
 */
#pragma once

#include "modules/catalog/cubit/catalog_list_cubit.h"

namespace nivaro {

// A dashboard section on a page of its own: the list screen's state holder without levels, filter
// sheet or chips, whose items and title come from the section's own call.
class SectionListCubit : public nivaro::CatalogListCubit {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("one of the five section pages")
    Q_PROPERTY(int sectionId READ sectionId WRITE setSectionId NOTIFY sectionIdChanged)
public:
    SectionListCubit(const BusinessRepository* business, QObject* parent);

    // Both answers are fixed at false, in line with the fetches, which pass no filter values on.
    bool hasFilters() const override { return false; }
    bool hasLessonFilter() const override { return false; }
    // Holds the text of the last answer stored by a keepSection() step and is empty before the
    // first one.
    QString sectionTitle() const override { return m_title; }
    int sectionId() const { return m_sectionId; }
    void setSectionId(int id);

signals:
    void sectionIdChanged();

protected:
    // A step keeping a loaded section, its title and items, once it is known to be the newest
    // answer. Built from pointers taken before the await (see keepIn).
    template <class Detail, class Item>
    static Keep keepSection(QString* title, RecordList<Item>* items, Detail detail) {
        // The answer is moved into the function, which owns it until it runs. It is mutable
        // because running it moves the rows out again, so it is good for one run: a second would
        // find the rows already taken.
        return [title, items, detail = std::move(detail)]() mutable {
            *title = detail.title;
            // Counted before the move, since a moved-from list can no longer be relied on for its
            // size. An answer with 12 rows returns 12, and one without rows returns 0.
            const qsizetype n = detail.data.size();
            items->reset(std::move(detail.data));
            return n;
        };
    }
    // Lets the derived classes pass on the place of the private title. The pointer is valid only
    // as long as the cubit.
    QString* titleSlot() { return &m_title; }

private:
    // Stays -1 until the page sets an id, and a fetch started before that would send -1.
    int m_sectionId = -1;
    QString m_title;
};

class CoursesSectionCubit : public nivaro::SectionListCubit {
    Q_OBJECT
    QML_ELEMENT
public:
    // A default argument makes this the default constructor, which QML needs to create the type.
    // The second constructor accepts a given repository.
    explicit CoursesSectionCubit(QObject* parent = nullptr);
    explicit CoursesSectionCubit(const BusinessRepository* business, QObject* parent = nullptr);
    // Points at a member, so the model lives exactly as long as the cubit and must not be deleted
    // by a caller.
    RecordListModel* itemModel() override { return &m_items; }

protected:
    QCoro::Task<Keep> fetchItems(CatalogFilterState filter, QString search) override;

private:
    RecordList<Course> m_items;
};

class ExamGroupsSectionCubit : public nivaro::SectionListCubit {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit ExamGroupsSectionCubit(QObject* parent = nullptr);
    explicit ExamGroupsSectionCubit(const BusinessRepository* business, QObject* parent = nullptr);
    RecordListModel* itemModel() override { return &m_items; }

protected:
    // Runs up to its first suspension when called, so the id must be set before a load is started.
    QCoro::Task<Keep> fetchItems(CatalogFilterState filter, QString search) override;

private:
    RecordList<ExamGroup> m_items;
};

class QuestionGroupsSectionCubit : public nivaro::SectionListCubit {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit QuestionGroupsSectionCubit(QObject* parent = nullptr);
    explicit QuestionGroupsSectionCubit(const BusinessRepository* business, QObject* parent = nullptr);
    RecordListModel* itemModel() override { return &m_items; }

protected:
    QCoro::Task<Keep> fetchItems(CatalogFilterState filter, QString search) override;

private:
    // The item type picks the matching instance of keepSection(), so the detail record's data must
    // be a list of the same type.
    RecordList<QuestionGroup> m_items;
};

class BookletGroupsSectionCubit : public nivaro::SectionListCubit {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit BookletGroupsSectionCubit(QObject* parent = nullptr);
    explicit BookletGroupsSectionCubit(const BusinessRepository* business, QObject* parent = nullptr);
    RecordListModel* itemModel() override { return &m_items; }

protected:
    QCoro::Task<Keep> fetchItems(CatalogFilterState filter, QString search) override;

private:
    RecordList<BookletGroup> m_items;
};

class VideosSectionCubit : public nivaro::SectionListCubit {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit VideosSectionCubit(QObject* parent = nullptr);
    explicit VideosSectionCubit(const BusinessRepository* business, QObject* parent = nullptr);
    RecordListModel* itemModel() override { return &m_items; }

protected:
    QCoro::Task<Keep> fetchItems(CatalogFilterState filter, QString search) override;

private:
    // Filled only by running the step that fetchItems() returns. The fetch itself leaves it alone.
    RecordList<Video> m_items;
};

} // namespace nivaro
