#pragma once

#include <QCoreApplication>
#include <QLoggingCategory>

// The Qt application a target needs for its event loop, timers and folders: made on the first
// input and kept for the run. This client's own logging is off, or every damaged input would
// print its warning.
inline QCoreApplication& fuzzApplication(const char* name) {
    static int argc = 1;
    static char* argv[] = {const_cast<char*>(name), nullptr};
    static QCoreApplication app(argc, argv);
    static const bool quiet = [] {
        QLoggingCategory::setFilterRules(QStringLiteral("nivaro.*=false"));
        return true;
    }();
    Q_UNUSED(quiet);
    return app;
}
