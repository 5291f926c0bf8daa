/*
 * Checks registry paths and values against the settings calls. The address test only maps paths
 * and needs no fixture; the others run on a fresh store. Some write through one interface and read
 * through the other, which shows that both reach the same row, while keys outside the programs'
 * own are written and read back through the registry calls alone.
 */
#include "platform/settings/registry.h"

#include <gtest/gtest.h>

#include "platform/settings/settings.h"
#include "platform/settings/tests/store_fixture.h"

namespace ps = platform::settings;

namespace {

using Registry = FreshStore;

TEST(RegistryAddress, OnlyTheProgramsKeyOfTheCurrentUserMapsToSettings) {
    struct Case {
        std::string_view root, path;
        bool maps;
        std::string application, section;
    };
    // The part after the programs' key is the application and all that follows is the section, so
    // "app\sec\sub" splits into "app" and "sec\sub". Leading, doubled and trailing backslashes add
    // no empty parts. A path that ends at the application has no section and does not map, and
    // neither does "Kalvo7", since parts are compared whole and not as prefixes.
    const Case cases[] = {
        {ps::kCurrentUser, "Software\\Kalvo\\kalvo7\\User", true, "kalvo7", "User"},
        {"hkey_current_user", "SOFTWARE\\kalvo\\orvenda7\\BdcSettings", true, "orvenda7", "BdcSettings"},
        {ps::kCurrentUser, "\\Software\\\\Kalvo\\kalvo7\\User\\", true, "kalvo7", "User"},
        {ps::kCurrentUser, "Software\\Kalvo\\app\\sec\\sub", true, "app", "sec\\sub"},
        // "\xD5\x5C" is one GBK character whose second byte is a backslash.
        {ps::kCurrentUser, "Software\\Kalvo\\kalvo7\\\xD5\x5C.KVR", true, "kalvo7", "\xD5\x5C.KVR"},
        {ps::kCurrentUser, "Software\\Kalvo\\kalvo7", false, "", ""},
        {ps::kCurrentUser, "Software\\Kalvo", false, "", ""},
        {ps::kCurrentUser, "Software\\Kalvo7\\kalvo7\\User", false, "", ""},
        {ps::kCurrentUser, "Software\\Tarvinsoft\\Sentavo", false, "", ""},
        {ps::kLocalMachine, "Software\\Kalvo\\kalvo7\\User", false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.root) + " " + std::string(c.path));
        auto address = ps::settings_address(c.root, c.path);
        ASSERT_EQ(address.has_value(), c.maps);
        // Without a mapping there is no address to look into.
        if (!c.maps) continue;
        EXPECT_EQ(address->application, c.application);
        EXPECT_EQ(address->section, c.section);
    }
}

TEST_F(Registry, TheProgramsKeyIsTheSettingsRows) {
    const std::string user_key = std::string(ps::kSettingsKey) + "\\kalvo7\\User";
    ASSERT_TRUE(ps::registry_write_text(ps::kCurrentUser, user_key, "name", "Tom"));
    // The fallback differs from the written text, so a missed row cannot pass for a found one.
    EXPECT_EQ(ps::get("kalvo7", "User", "name", "230026"), "Tom");

    ps::save("halcyrn", "Settings", "AutoRemind", "1");
    // Application, section and value name are all spelled in another case than they were saved in.
    auto read = ps::registry_read(ps::kCurrentUser, std::string(ps::kSettingsKey) + "\\HALCYRN\\settings", "autoremind");
    ASSERT_TRUE(read);
    // A value saved through the settings calls reads as text, even when it looks like a number.
    EXPECT_EQ(read->kind, ps::RegistryValue::Kind::Text);
    EXPECT_EQ(read->text, "1");
}

TEST_F(Registry, OtherKeysLiveApartFromTheSettings) {
    const std::string_view run = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
    ASSERT_TRUE(ps::registry_write_text(ps::kLocalMachine, run, "TrvEnglishHalcyrn", "/opt/halcyrn"));
    // The lower case and the trailing backslash must still lead to the key written above.
    EXPECT_EQ(ps::registry_read(ps::kLocalMachine, "software\\microsoft\\windows\\currentversion\\run\\",
                                "trvenglishhalcyrn")->text,
              "/opt/halcyrn");
    EXPECT_FALSE(ps::registry_read(ps::kCurrentUser, run, "TrvEnglishHalcyrn"));  // another root
    EXPECT_FALSE(ps::registry_read(ps::kLocalMachine, run, "Other"));
}

TEST_F(Registry, NumbersKeepTheirKind) {
    const std::string key = std::string(ps::kSettingsKey) + "\\app\\s";
    ASSERT_TRUE(ps::registry_write_number(ps::kCurrentUser, key, "count", -7));
    auto read = ps::registry_read(ps::kCurrentUser, key, "count");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->kind, ps::RegistryValue::Kind::Number);
    EXPECT_EQ(read->number, -7);
    EXPECT_EQ(ps::get("app", "s", "count", ""), "-7");  // settings read it as its decimal text

    // The largest 32-bit signed number, this time under a key outside the programs' settings, must
    // come back unchanged.
    ASSERT_TRUE(ps::registry_write_number(ps::kClassesRoot, "x", "n", 2147483647));
    EXPECT_EQ(ps::registry_read(ps::kClassesRoot, "x", "n")->number, 2147483647);
    // Writing a text over a number has to replace the kind along with the value.
    ASSERT_TRUE(ps::registry_write_text(ps::kClassesRoot, "x", "n", "now text"));
    EXPECT_EQ(ps::registry_read(ps::kClassesRoot, "x", "n")->kind, ps::RegistryValue::Kind::Text);
}

TEST_F(Registry, DeleteReportsWhetherAValueWasThere) {
    const std::string key = std::string(ps::kSettingsKey) + "\\app\\s";
    ps::save("app", "s", "k", "v");
    // The value was saved as "k", so deleting has to ignore case as reading does.
    EXPECT_TRUE(ps::registry_delete(ps::kCurrentUser, key, "K"));
    EXPECT_EQ(ps::get("app", "s", "k", "gone"), "gone");
    // The row went with the first delete, so the same name now has nothing to remove.
    EXPECT_FALSE(ps::registry_delete(ps::kCurrentUser, key, "k"));
    // The same check for a key that is not part of the settings, again with path and name in
    // another case.
    ps::registry_write_text(ps::kLocalMachine, "a\\b", "v", "1");
    EXPECT_TRUE(ps::registry_delete(ps::kLocalMachine, "A\\B", "V"));
    EXPECT_FALSE(ps::registry_read(ps::kLocalMachine, "a\\b", "v"));
}

}  // namespace
