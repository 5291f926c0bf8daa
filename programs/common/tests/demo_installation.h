// The demo builder's small installation (its fixture of 40 words) for the
// programs' screenshot tests: built by the real builder (KALVO_DEMO) into
// `root`, then made the installation folder (KALVO_HOME) and the current
// folder, with no mounted volume of the machine counted as a disc.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <QProcess>
#include <QString>

#include "platform/files/files.h"
#include "platform/paths/paths.h"

namespace demo_installation {

// Call through ASSERT_NO_FATAL_FAILURE: a failed build ends the test.
inline void MakeDemoInstallation(const std::filesystem::path& root) {
    std::filesystem::remove_all(root);
    QProcess demo;
    demo.start(std::getenv("KALVO_DEMO"), {"--fixture", "40", "--output", QString::fromStdString(root.string())});
    ASSERT_TRUE(demo.waitForFinished(240000));
    ASSERT_EQ(demo.exitCode(), 0) << demo.readAllStandardError().toStdString();

    setenv("KALVO_HOME", root.c_str(), 1);
    platform::set_drive_roots({"/"});
    std::error_code error;
    ASSERT_TRUE(platform::change_folder(root.string(), error));
}

}  // namespace demo_installation
