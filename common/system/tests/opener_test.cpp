// The desktop's opener is replaced by a script on PATH that writes the
// arguments it got (NUL-separated), so each test sees exactly what was started.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "common/system/desktop_open.h"
#include "common/system/launch.h"
#include "platform/notify/recorder.h"

namespace fs = std::filesystem;
using namespace brambix;

namespace {

class OpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::path(std::getenv("HOME")) / "opener";
        // A record left by an earlier test would look like a start in this one.
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "bin");
        fs::create_directories(folder_ / "empty");
        record_ = folder_ / "arguments";
        fs::path script = folder_ / "bin" / "xdg-open";
        // The script writes to a ".part" file and renames it when done. opened() waits for the
        // final name only, so it cannot read a half-written list.
        std::ofstream(script) << "#!/bin/sh\n"
                                 "for a in \"$@\"; do printf '%s\\0' \"$a\"; done > '" << record_.string() << ".part'\n"
                                 "mv '" << record_.string() << ".part' '" << record_.string() << "'\n";
        fs::permissions(script, fs::perms::owner_all);
        // Copied into a string, because the pointer from getenv may not survive the setenv in
        // use_path.
        old_path_ = std::getenv("PATH");
        // The script's folder goes first to win over an installed opener. The old PATH stays
        // behind it because the script itself needs mv.
        use_path((folder_ / "bin").string() + ":" + old_path_);
        previous_folder_ = fs::current_path();
        // Relative names resolve here, and files made by a shell that ran by mistake would land
        // here.
        fs::current_path(folder_);
    }
    void TearDown() override {
        use_path(old_path_);
        fs::current_path(previous_folder_);
    }
    static void use_path(const std::string& path) { setenv("PATH", path.c_str(), 1); }

    // The arguments the opener got, waiting for it to write them; nullopt when
    // it was not started within the wait.
    std::optional<std::vector<std::string>> opened(std::chrono::milliseconds wait = std::chrono::seconds(10)) {
        // A steady clock keeps the wait right when the system time is changed.
        auto deadline = std::chrono::steady_clock::now() + wait;
        while (!fs::exists(record_)) {
            if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::ifstream in(record_, std::ios::binary);
        std::string bytes{std::istreambuf_iterator<char>(in), {}};
        // Removed so that the next call in the same test waits for a new start.
        fs::remove(record_);
        std::vector<std::string> arguments;
        std::size_t start = 0;
        // Each argument ends with a NUL, so "a\0b\0" gives a and b, and an empty argument is kept.
        // A start without arguments gives an empty list, which differs from nullopt.
        for (std::size_t nul; (nul = bytes.find('\0', start)) != std::string::npos; start = nul + 1)
            arguments.push_back(bytes.substr(start, nul - start));
        return arguments;
    }

    fs::path folder_, record_, previous_folder_;
    std::string old_path_;
};

using Args = std::vector<std::string>;

TEST_F(OpenerTest, AUrlWithBlanksAndQuotesArrivesAsOneArgumentAndNoShellRuns) {
    // A shell would split this at the blanks and run the touch commands. Without one the text
    // arrives unchanged, as a single argument.
    const char* url = "http://example.com/a b?q=\"x\"&y='z';touch INJECTED $(touch INJECTED2)";
    ASSERT_EQ(vcHttpPage(url), 0);
    EXPECT_EQ(opened(), Args{url});

    ASSERT_EQ(vcHttpPage("www.example.cn/`touch INJECTED3`"), 0);
    EXPECT_EQ(opened(), Args{"http://www.example.cn/`touch INJECTED3`"});
    // Comes after both waits, when the opener has finished, so a planted file would already be
    // there.
    for (const char* planted : {"INJECTED", "INJECTED2", "INJECTED3"}) EXPECT_FALSE(fs::exists(folder_ / planted));
}

TEST_F(OpenerTest, OnlyWebFileAndMailUrlsAreOpened) {
    struct Case {
        const char* url;
        const char* handed_on;  // nullptr: refused
    } cases[] = {
        {"https://x.cn/", "https://x.cn/"},
        {"HTTP://x.cn/", "HTTP://x.cn/"},
        {"file:///tmp/a.htm", "file:///tmp/a.htm"},
        {"mailto:a@b.cn", "mailto:a@b.cn"},
        {"www.x.cn", "http://www.x.cn"},
        {"\xB5\xA5\xB4\xCA.cn", nullptr},  // "单词.cn": no scheme, not a plain address
        {"javascript:alert(1)", nullptr},
        {"kalvo:run", nullptr},
        {"-h", nullptr},
        {"--help", nullptr},
        {"", nullptr},
        {"http://x.cn/\nline", nullptr},
    };
    // The accepted addresses are checked by text only and never opened. The refused ones also go
    // through vcHttpPage, so that the last check can show that none of them started the opener.
    // "-h" and "--help" are in the table because an opener would take them as options.
    for (const Case& c : cases) {
        std::string handed_on = desktop_detail::browser_url(c.url);
        EXPECT_EQ(handed_on, c.handed_on ? c.handed_on : "") << c.url;
        if (!c.handed_on) {
            EXPECT_EQ(vcHttpPage(c.url), -1) << c.url;
        }
    }
    // Nothing is expected, so this wait runs its full length and is kept short.
    EXPECT_FALSE(opened(std::chrono::milliseconds(200)));
}

TEST_F(OpenerTest, MailAddressAndSubjectArePercentEncodedIntoOneUrl) {
    // An "&" or "?" left as it is would end the subject and begin another field of the URL.
    ASSERT_EQ(vcSendMailTo("ann@example.com", "Hello \"you\" & me?"), 0);
    EXPECT_EQ(opened(), Args{"mailto:ann@example.com?subject=Hello%20%22you%22%20%26%20me%3F"});
    // The "?" and "=" in the address are encoded too, so "cc=" stays part of the address and adds
    // no second recipient. The subject is turned from GBK to UTF-8 before encoding: C4 E3 becomes
    // E4 BD A0.
    ASSERT_EQ(vcSendMailTo("ann@example.com?cc=eve@x.cn", "\xC4\xE3\xBA\xC3"), 0);  // "你好"
    EXPECT_EQ(opened(), Args{"mailto:ann@example.com%3Fcc%3Deve@x.cn?subject=%E4%BD%A0%E5%A5%BD"});
    // An empty subject leaves out the whole "?subject=" part.
    ASSERT_EQ(vcSendMailTo("ann@example.com", ""), 0);
    EXPECT_EQ(opened(), Args{"mailto:ann@example.com"});
}

TEST_F(OpenerTest, TextFileIsOpenedByItsAbsolutePath) {
    std::ofstream(folder_ / "-notes a.txt") << "x";
    // A result above 31 means started. The name begins with "-", which the absolute path keeps
    // from being read as an option.
    EXPECT_GT(vcDispFileInWordpad("-notes a.txt"), 31);
    EXPECT_EQ(opened(), Args{(folder_ / "-notes a.txt").string()});
}

TEST_F(OpenerTest, HelpTopicsOpenTheirPagesInsideTheHelpFolder) {
    fs::path pages = fs::path(std::getenv("KALVO_HOME")) / "help" / "kalvo7" / "htmlsrc";
    fs::create_directories(pages);
    std::ofstream(pages / "reviewform.htm") << "<html></html>";
    std::ofstream(pages.parent_path() / "index.htm") << "<html></html>";

    // The name before ".chm" picks the folder below "help", without its "..\" and without regard
    // to case. The part after "::" is the page inside that folder; without it the first page,
    // index.htm, opens.
    EXPECT_NE(vcHtmlHelp("..\\Kalvo7.chm::htmlsrc/ReviewForm.htm"), 0);
    EXPECT_EQ(opened(), Args{"file://" + (pages / "reviewform.htm").string()});
    EXPECT_NE(vcHtmlHelp("kalvo7.chm"), 0);
    EXPECT_EQ(opened(), Args{"file://" + (pages.parent_path() / "index.htm").string()});

    // The installation keeps the first page among the others.
    fs::remove(pages.parent_path() / "index.htm");
    std::ofstream(pages / "index.htm") << "<html></html>";
    EXPECT_NE(vcHtmlHelp("..\\kalvo7.chm"), 0);
    EXPECT_EQ(opened(), Args{"file://" + (pages / "index.htm").string()});

    // A missing page, a path with "..", an absolute path, a help file without a name and a folder
    // in place of a page: each gives 0.
    for (const char* refused : {"kalvo7.chm::htmlsrc/missing.htm", "kalvo7.chm::../kalvo7/index.htm",
                                "kalvo7.chm::/etc/passwd", "..\\.chm::index.htm", "kalvo7.chm::htmlsrc/"})
        EXPECT_EQ(vcHtmlHelp(refused), 0) << refused;
    EXPECT_FALSE(opened(std::chrono::milliseconds(200)));
}

TEST_F(OpenerTest, WithoutAnOpenerFailuresAreReported) {
    // PATH now holds only an empty folder, so an opener installed on the system is not found
    // either.
    use_path((folder_ / "empty").string());
    platform::NoticeRecorder notices;
    EXPECT_EQ(vcHttpPage("http://x.cn/"), -1);
    EXPECT_EQ(vcSendMailTo("a@b.cn", "s"), -1);
    // Stops the test when a notice is missing, since entries are read by index further down.
    ASSERT_EQ(notices.notices.size(), 2u);
    for (const platform::Notice& notice : notices.notices)
        EXPECT_NE(notice.text.find("xdg-open"), std::string::npos) << notice.text;
    std::ofstream(folder_ / "n.txt") << "x";
    // With no opener the call returns the answer to its own notice, not the result of a start.
    EXPECT_EQ(vcDispFileInWordpad("n.txt"), platform::kAnswerOk);
    ASSERT_EQ(notices.notices.size(), 3u);
    EXPECT_EQ(notices.notices[2].caption, "");
    // 找不到可以打开该文件的程序。请您自己用文字处理软件打开文件。
    EXPECT_EQ(notices.notices[2].text,
              "\xD5\xD2\xB2\xBB\xB5\xBD\xBF\xC9\xD2\xD4\xB4\xF2\xBF\xAA\xB8\xC3\xCE\xC4\xBC\xFE\xB5\xC4\xB3\xCC\xD0\xF2\xA1\xA3"
              "\xC7\xEB\xC4\xFA\xD7\xD4\xBC\xBA\xD3\xC3\xCE\xC4\xD7\xD6\xB4\xA6\xC0\xED\xC8\xED\xBC\xFE\xB4\xF2\xBF\xAA\xCE\xC4\xBC\xFE\xA1\xA3");
}

// An opener that finds no program for the target ends at once with an error:
// the learner is told, and the call reports the failure.
TEST_F(OpenerTest, AnOpenerThatFailsIsReported) {
    fs::path script = folder_ / "bin" / "xdg-open";
    // Replaces the script from SetUp. It is found and starts, but ends at once with an error,
    // unlike the missing opener in the test before.
    std::ofstream(script) << "#!/bin/sh\necho 'xdg-open: no method available' >&2\nexit 3\n";
    fs::permissions(script, fs::perms::owner_all);
    fs::path pages = fs::path(std::getenv("KALVO_HOME")) / "help" / "fails";
    fs::create_directories(pages);
    // The help page exists, so the 0 from vcHtmlHelp below comes from the opener and not from a
    // missing page.
    std::ofstream(pages / "index.htm") << "<html></html>";
    std::ofstream(folder_ / "n.txt") << "x";

    platform::NoticeRecorder notices;
    EXPECT_EQ(vcHttpPage("http://x.cn/"), -1);
    EXPECT_EQ(vcSendMailTo("a@b.cn", ""), -1);
    EXPECT_EQ(vcHtmlHelp("fails.chm"), 0);
    EXPECT_LE(vcDispFileInWordpad("n.txt"), 31);
    // One notice for each of the four calls, so no failure stays silent and none is told twice.
    ASSERT_EQ(notices.notices.size(), 4u);
    for (const platform::Notice& notice : notices.notices)
        EXPECT_NE(notice.text.find("xdg-utils"), std::string::npos) << notice.text;
}

}  // namespace
