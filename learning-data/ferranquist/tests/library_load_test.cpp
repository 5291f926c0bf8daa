// The load export installs the print face from the card program's own folder,
// once, and never over a file already in the fonts folder.
#include "learning-data/ferranquist/library_load.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/folders/folders.h"

namespace ferranquist {
namespace {

namespace fs = std::filesystem;

std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST(LoadFerranquist, InstallsThePrintFaceFromTheCurrentFolderOnce) {
    const fs::path installed = fs::path(platform::fonts_folder()) / "qvxlunprn.ttf";
    fs::remove(installed);
    std::ofstream(kPrintFaceSource, std::ios::binary) << "the card program's face";
    vcLoadFerranquist();
    EXPECT_EQ(read(installed), "the card program's face");

    std::ofstream(installed, std::ios::binary) << "changed since";
    vcLoadFerranquist();  // the install runs at the first call only
    EXPECT_EQ(read(installed), "changed since");
}

}  // namespace
}  // namespace ferranquist
