#pragma once

#include "navigation/cubit/app_cubit.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace nivaro {

class AppRepository;
class UserRepository;
class BusinessRepository;
class ExamRepository;

// How screens reach the process-wide services: one singleton whose accessors return the
// instances made by start-up. Screens use these instead of holding references of their own.
class ContextExtentions : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString version READ version CONSTANT)
    Q_PROPERTY(nivaro::AppCubit* appCubit READ appCubit NOTIFY servicesChanged)
public:
    static ContextExtentions* instance();
    static ContextExtentions* create(QQmlEngine*, QJSEngine*);

    QString version() const;
    AppCubit* appCubit() const { return m_appCubit; }

    // The repositories, for state holders that screens create (C++ side only). Each is set once
    // by start-up; null before.
    AppRepository* appRepo() const { return m_appRepo; }
    UserRepository* userRepo() const { return m_userRepo; }
    BusinessRepository* businessRepo() const { return m_businessRepo; }
    ExamRepository* examRepo() const { return m_examRepo; }
    void setRepositories(AppRepository* app, UserRepository* user) {
        m_appRepo = app;
        m_userRepo = user;
    }
    void setContentRepositories(BusinessRepository* business, ExamRepository* exam) {
        m_businessRepo = business;
        m_examRepo = exam;
    }
    void setAppCubit(AppCubit* cubit) {
        m_appCubit = cubit;
        emit servicesChanged();
    }

signals:
    void servicesChanged();

private:
    // Private so that QML takes the process instance from create() (an inherited constructor
    // would stay public).
    explicit ContextExtentions(QObject* parent = nullptr) : QObject(parent) {}
    QPointer<AppCubit> m_appCubit;
    AppRepository* m_appRepo = nullptr;
    UserRepository* m_userRepo = nullptr;
    BusinessRepository* m_businessRepo = nullptr;
    ExamRepository* m_examRepo = nullptr;
};

} // namespace nivaro
