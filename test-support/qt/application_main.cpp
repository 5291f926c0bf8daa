// The QApplication of a test executable (offscreen platform), made before its
// first test and deleted after its last, and an empty skin tree as the program's
// skin root, so that buttons keep their design pictures. A test gets both by
// linking test_support_qt_main.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include "window-kit/skin_root.h"

namespace {

class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "kalvo_qt_tests";
        static char* argv[] = {name, nullptr};
        application_ = new QApplication(argc, argv);
        skin_ = new QTemporaryDir;
        window_kit::SetSkinRoot(skin_->path().toStdString());
    }
    void TearDown() override {
        delete skin_;
        delete application_;
    }

private:
    QApplication* application_ = nullptr;
    QTemporaryDir* skin_ = nullptr;
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace
