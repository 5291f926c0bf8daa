// The application of the test's and the games' walks through the real selector
// (their learner: test_learner::OpenLearnerWithDuePages).
#pragma once

#include <string>

#include <QApplication>

namespace demo_walk {

// The one application of a test program named `name`.
inline QApplication& Application(const char* name) {
    static int argc = 1;
    static std::string kept = name;
    static char* argv[] = {kept.data(), nullptr};
    static QApplication* application = new QApplication(argc, argv);
    return *application;
}

}  // namespace demo_walk
