/*
 * Checks the HTML detail page byte by byte against text assembled here. The page is made from a
 * table of seven section lengths and one text holding the sections joined in order, so a test sets
 * the lengths it needs and leaves the rest at 0. Many tests go through BuildHtmlDetailPage, which
 * writes a page and reads it back; those for the full fixture word compare with expected_page. The
 * last tests make the writing fail or replace a file, and check what the folder holds afterwards.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>

#include <filesystem>
#include <fstream>

#include "common/dict/dictionary.h"
#include "common/dict/html_detail.h"
#include "common/dict/tests/dict_fixture.h"

namespace brambix {
namespace {

using namespace dict_test;

// A changed byte in the page's head fails the exact comparisons that include this frame. The font
// name is in GBK bytes to fit the declared Chinese charset.
const std::string kHead =
    "<head>\r\n"
    "<meta http-equiv=\"Content-Language\" content=\"zh-cn\">\r\n"
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\r\n"
    "<meta name=\"GENERATOR\" content=\"brambix\">\r\n"
    "<STYLE type=text/css>\r\n"
    "BODY { \tFONT-SIZE: 14px; COLOR: #000000; LINE-HEIGHT: 20px; FONT-STYLE: normal; FONT-FAMILY: "
    "\xCB\xCE\xCC\xE5 }\r\n"  // 宋体
    "</STYLE>\r\n"
    "<title></title>\r\n"
    "</head>\r\n"
    "<body>\r\n";
const std::string kEnd = "</body> </html>";

// One translated line with its save link. The link target is an argument because it varies along
// the page: the full page expects A_S0 once and then A_N0 twice.
std::string translation(const std::string& text, const std::string& save) {
    return "&nbsp;&nbsp;&nbsp;" + text + "<a href=\"" + save +
           "\"><img border=\"0\" src=\"savesample.jpg\" width=\"11\" height=\"11\"></a>&nbsp;<br>\r\n";
}

// The page of the fixture word with all seven sections.
std::string expected_page(bool speech_links) {
    std::string page = kHead;
    page += "\r\n<a name=\"dtMean\"></a><img border=\"0\" src=\"cy_title.jpg\"> <br>\r\n";
    // The pronunciation stored with the meanings is not shown.
    page += kGiveUp + "<br>\r\n" + kLetGo + "<br>\r\n";
    page += "\r\n<a name=\"dtEMean\"></a><img border=\"0\" src=\"ys_title.jpg\"> <br>\r\n";
    // The two leading blanks become two non-breaking spaces, and the empty line stays as a bare
    // break.
    page += "[E'bAndEn]<br>\r\nto leave behind<br>\r\n<br>\r\n&nbsp;&nbsp;to give up<br>\r\n";
    page += "\r\n<a name=\"dtSample\"></a><img border=\"0\" src=\"lj_title.jpg\"> <br>\r\n";
    // The question mark gives way to the closing # in the link target, yet stays in the visible
    // text.
    page += "<a href=\"*#How are you#\"><img border=\"0\" src=\"sound6.jpg\" width=\"15\" height=\"11\"></a>&nbsp;"
            "How are you?<br>\r\n";
    page += translation(kHowAreYouZh, "A_S0");
    // Speech links change this one line of the page. Inside the quoted target each double quote
    // becomes a tilde, since a real one would end the attribute.
    if (speech_links)
        page += "<a href=\"**He said ~no~ &amp; left.\"><img border=\"0\" src=\"sound5.jpg\" width=\"15\" "
                "height=\"11\"></a>&nbsp;He said \"no\" &amp; left.<br>\r\n";
    else
        page += "&nbsp;.&nbsp;He said \"no\" &amp; left.<br>\r\n";
    page += translation(kHeSaidNoZh, "A_N0");
    page += "<a href=\"*#Stop#\"><img border=\"0\" src=\"sound6.jpg\" width=\"15\" height=\"11\"></a>&nbsp;"
            "Stop?<br>\r\n";
    page += translation(kStopZh, "A_N0");
    page += "\r\n<a name=\"dtPhrase\"></a><img border=\"0\" src=\"dy_title.jpg\"> <br>\r\n";
    page += "<img border=\"0\" src=\"icon.bmp\" width=\"13\" height=\"11\"><font color=\"#800080\">look after (sb) "
            "</font>" + kLookAfterZh + "<br>\r\n";
    page += "<img border=\"0\" src=\"icon.bmp\" width=\"13\" height=\"11\"><font color=\"#800080\">take off "
            "</font>1." + kTakeOffZh + "<br>\r\n";
    page += "\r\n<a name=\"dtVary\"></a><img border=\"0\" src=\"bh_title.jpg\"> <br>\r\n";
    page += "abandoned, abandoning<br>\r\n";  // kept, though the section ends without a break
    page += "\r\n<a name=\"dtRoot\"></a><img border=\"0\" src=\"cg_title.jpg\"> <br>\r\n";
    page += "<font color=\"#800000\">" + kRootMark + " band " + kBindZh + "</font><br>\r\n";
    page += "&nbsp;ab- " + kLeaveZh + "<br>\r\n";
    page += "\r\n<a name=\"dtSyno\"></a><img border=\"0\" src=\"xg_title.jpg\"> <br>\r\n";
    // The stored marks give way to the two headings.
    page += "\xBD\xFC\xD2\xE5\xB4\xCA\xA3\xBA" "desert, leave<br>\r\n";  // 近义词：
    page += "\xB7\xB4\xD2\xE5\xB4\xCA\xA3\xBA" "keep<br>\r\n";           // 反义词：
    page += kEnd;
    return page;
}

// The two inputs of a page: the lengths cut text into its sections, so they must add up to its
// size.
struct Fixture {
    std::vector<std::int32_t> lengths;
    std::string text;
};

Fixture abandon_fixture() {
    Fixture f;
    for (const auto& s : abandon_entry().sections) {
        f.lengths.push_back(static_cast<std::int32_t>(s.size()));
        // No separator is added, so a section that lacks a final line break runs straight into the
        // next.
        f.text += s;
    }
    return f;
}

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The page as vcCreateHtmlDetail writes it.
std::string BuildHtmlDetailPage(std::span<const std::int32_t> lengths, std::string_view text, int flag) {
    static const std::string folder = fresh_folder("html-pages");
    const std::string path = folder + "page.htm";
    // EXPECT and not ASSERT, because the fatal form returns without a value and cannot be used in
    // a function that returns a string.
    EXPECT_EQ(vcCreateHtmlDetail(lengths, text, path, flag), 0);
    return read_file(path);
}

TEST(HtmlDetailPage, GoldenPageForEachSoundLinkFlag) {
    const Fixture f = abandon_fixture();
    const std::string folder = fresh_folder("html");
    const struct {
        int flag;
        bool speech_links;
    } cases[] = {{1, true}, {0, false}, {-1, false}, {2, false}};
    // Of these values only 1 turns speech links on; -1 and 2 behave like 0. The file name uses
    // flag + 1, so that -1 gives detail0.htm.
    for (const auto& c : cases) {
        const std::string path = folder + "detail" + std::to_string(c.flag + 1) + ".htm";
        ASSERT_EQ(vcCreateHtmlDetail(f.lengths, f.text, path, c.flag), 0);
        EXPECT_EQ(read_file(path), expected_page(c.speech_links)) << "flag " << c.flag;
    }
}

TEST(HtmlDetailPage, PageFromTheDictionaryMatchesThePageFromTheFixture) {
    const std::string folder = fresh_folder("html-dict");
    std::string error;
    ASSERT_TRUE(dictwriter::write_word_dictionary(folder + "d.idx", folder + "d.lib", {abandon_entry()}, error));
    DictObject dict;
    std::string buffer;
    ASSERT_EQ(vcCmOpenDictDirect(dict, folder + "d.idx", folder + "d.lib", &buffer), 1);
    // The search returns the grade of 5 set in abandon_entry and makes the record current; the
    // text and the lengths below both come from that record.
    ASSERT_EQ(vcCmSearchWord(dict, "abandon"), 5);
    std::string text;
    vcCmGetAllDetails(dict, text);
    EXPECT_EQ(BuildHtmlDetailPage(dict.current.lengths, text, 1), expected_page(true));
    vcCmCloseDict(dict);
}

TEST(HtmlDetailPage, NoSectionsGiveTheFrameOnly) {
    // Seven zero lengths: an empty section gets no anchor and no title picture.
    const std::int32_t none[7] = {};
    EXPECT_EQ(BuildHtmlDetailPage(none, "", 1), kHead + kEnd);
}

TEST(HtmlDetailPage, ExpressionUsesSlotsZeroAndTwo) {
    // The first line of slot 0, here the expression itself, is dropped as the pronunciation of a
    // word is.
    const std::string meaning = "look after\r\n" + kLookAfterZh + "\r\n";
    // Two characters are cut from the start of each example line as its mark, known or not, so
    // plain line is shown as ain line.
    const std::string examples = "**Look after it.\r\n& y\r\nplain line\r\n";
    const std::int32_t lengths[7] = {static_cast<std::int32_t>(meaning.size()), 0,
                                     static_cast<std::int32_t>(examples.size()), 0, 0, 0, 0};
    const std::string page = BuildHtmlDetailPage(lengths, meaning + examples, 0);
    EXPECT_EQ(page, kHead + "\r\n<a name=\"dtMean\"></a><img border=\"0\" src=\"cy_title.jpg\"> <br>\r\n" +
                        kLookAfterZh + "<br>\r\n" +
                        "\r\n<a name=\"dtSample\"></a><img border=\"0\" src=\"lj_title.jpg\"> <br>\r\n" +
                        "&nbsp;.&nbsp;Look after it.<br>\r\n" + translation("y", "A_N0") +
                        translation("ain line", "A_N0") + kEnd);
}

TEST(HtmlDetailPage, LinesAndMarkupOfEdgeCases) {
    // A translation before any sentence saves sentence -1; blank lines are skipped in
    // the example section; a meaning without a line break has no lines; dictionary
    // markup is shown, not obeyed; long lines are written whole.
    const std::string meaning = "[pron only]";
    // In this section the empty line is kept as a break, unlike in the examples.
    const std::string english = "<b>bold</b> & more\r\n\r\n";
    const std::string examples = "& before\r\n\r\n\r\n*#A \"quoted\" <i>one</i>?\r\n";
    const std::string variants(5000, 'v');
    const std::int32_t lengths[7] = {static_cast<std::int32_t>(meaning.size()), static_cast<std::int32_t>(english.size()),
                                     static_cast<std::int32_t>(examples.size()), 0,
                                     static_cast<std::int32_t>(variants.size()), 0, 0};
    const std::string page = BuildHtmlDetailPage(lengths, meaning + english + examples + variants, 1);
    const std::string body = page.substr(kHead.size(), page.size() - kHead.size() - kEnd.size());
    // The meaning section has text, so its title appears although no line follows. In the link for
    // the example the quotes become tildes and the question mark a #, while the visible sentence
    // keeps both; angle brackets are escaped in both places.
    EXPECT_EQ(body,
              "\r\n<a name=\"dtMean\"></a><img border=\"0\" src=\"cy_title.jpg\"> <br>\r\n"
              "\r\n<a name=\"dtEMean\"></a><img border=\"0\" src=\"ys_title.jpg\"> <br>\r\n"
              "&lt;b&gt;bold&lt;/b&gt; &amp; more<br>\r\n<br>\r\n"
              "\r\n<a name=\"dtSample\"></a><img border=\"0\" src=\"lj_title.jpg\"> <br>\r\n" +
                  translation("before", "A_S-1") +
                  "<a href=\"*#A ~quoted~ &lt;i&gt;one&lt;/i&gt;#\"><img border=\"0\" src=\"sound6.jpg\" width=\"15\" "
                  "height=\"11\"></a>&nbsp;A \"quoted\" &lt;i&gt;one&lt;/i&gt;?<br>\r\n"
                  "\r\n<a name=\"dtVary\"></a><img border=\"0\" src=\"bh_title.jpg\"> <br>\r\n" +
                  variants + "<br>\r\n");
}

TEST(HtmlDetailPage, EnglishSectionShowsAPronunciationInPhoneticCodesAsIpa) {
    // The page is GBK, so the symbols are character references; a line that is
    // not wholly a bracketed code string stays as it is.
    const struct {
        std::string line;
        std::string shown;
    } cases[] = {
        {"[2'b1nd2n]", "[&#601;&#712;b&#230;nd&#601;n]"},
        {"[2'b1nd2n] to leave", "[2'b1nd2n] to leave"},
        {"[see <below>", "[see &lt;below&gt;"},
    };
    // In the first case 2 becomes reference 601, the quote 712 and 1 becomes 230, while b, n and d
    // stay as letters. The second stays unconverted because of the text after the bracket, the
    // third for want of a closing one.
    for (const auto& c : cases) {
        const std::string english = c.line + "\r\n";
        const std::int32_t lengths[7] = {0, static_cast<std::int32_t>(english.size()), 0, 0, 0, 0, 0};
        const std::string page = BuildHtmlDetailPage(lengths, english, 1);
        EXPECT_NE(page.find("<br>\r\n" + c.shown + "<br>\r\n"), std::string::npos) << c.line;
    }
}

TEST(HtmlDetailPage, PhraseLinesSplitIntoTheEnglishPhraseAndItsExplanation) {
    const std::string one = "\xD2\xBB";  // 一
    const struct {
        // Apart from escaping, english and rest together are the whole line. The split falls at a
        // Chinese character, at a digit followed by a dot, or at an opening bracket with such a
        // character one or two bytes on; in look after (sb) it is five bytes on, so the bracket
        // stays English.
        std::string line, english, rest;
    } cases[] = {
        {"look after (sb) " + kLookAfterZh, "look after (sb) ", kLookAfterZh},  // up to and including the blank
        {"take off 1." + kTakeOffZh, "take off ", "1." + kTakeOffZh},         // ends before "1."
        {"a \xA9\xA8 b (" + one + ") c", "a \xA9\xA8 b ", "(" + one + ") c"},  // "┄" stays; "(" before 一 stops
        {"(a" + one, "", "(a" + one},                                          // "(" with 一 two bytes on
        {"x (y)", "x (y)", ""},                                                // no stop at all
        {"give 1 up", "give 1 up", ""},                                        // a digit without '.'
        {one + "x", "", one + "x"},
        {"a &lt; b<c", "a &amp;lt; b&lt;c", ""},                               // shown, escaped
    };
    const std::string bullet = "<img border=\"0\" src=\"icon.bmp\" width=\"13\" height=\"11\"><font color=\"#800080\">";
    for (const auto& c : cases) {
        const std::string phrases = c.line + "\r\n";
        const std::int32_t lengths[7] = {0, 0, 0, static_cast<std::int32_t>(phrases.size()), 0, 0, 0};
        const std::string page = BuildHtmlDetailPage(lengths, phrases, 0);
        const std::string anchor = "\r\n<a name=\"dtPhrase\"></a><img border=\"0\" src=\"dy_title.jpg\"> <br>\r\n";
        EXPECT_EQ(page, kHead + anchor + bullet + c.english + "</font>" + c.rest + "<br>\r\n" + kEnd) << c.line;
    }
}

TEST(HtmlDetailPage, RelatedWordsShowUnderTheirHeadingsWithoutTheStoredMarks) {
    const std::string synonyms = "\xBD\xFC\xD2\xE5\xB4\xCA\xA3\xBA";       // 近义词：
    // The stored antonym mark ends in an ASCII colon and #, the shown heading in a full-width
    // colon; the synonym mark is the same in both.
    const std::string antonyms_stored = "\xB7\xB4\xD2\xE5\xB4\xCA:#";        // 反义词:#
    const std::string antonyms_shown = "\xB7\xB4\xD2\xE5\xB4\xCA\xA3\xBA";  // 反义词：
    const struct {
        std::string stored, shown;
    } cases[] = {
        {synonyms + "glad,happy\r\n" + antonyms_stored + "sad", synonyms + "glad, happy<br>\r\n" + antonyms_shown + "sad<br>\r\n"},
        {antonyms_stored + "unhappy", antonyms_shown + "unhappy<br>\r\n"},  // antonyms alone
        {synonyms + "a<b", synonyms + "a&lt;b<br>\r\n"},                    // synonyms alone, escaped
        {"see also: x#y\r\n", "see also: x#y<br>\r\n"},                   // another form, as it stands
    };
    const std::string anchor = "\r\n<a name=\"dtSyno\"></a><img border=\"0\" src=\"xg_title.jpg\"> <br>\r\n";
    // In the first case the comma gains a blank and the last line the break it lacks. The final
    // case has neither mark, so its colon and # stay as they are.
    for (const auto& c : cases) {
        const std::int32_t lengths[7] = {0, 0, 0, 0, 0, 0, static_cast<std::int32_t>(c.stored.size())};
        EXPECT_EQ(BuildHtmlDetailPage(lengths, c.stored, 1), kHead + anchor + c.shown + kEnd) << c.stored;
    }
}

TEST(HtmlDetailPage, APageThatCannotBeWrittenFailsAndLeavesWhatWasThere) {
    const Fixture f = abandon_fixture();
    testing::internal::CaptureStdout();
    EXPECT_EQ(vcCreateHtmlDetail(f.lengths, f.text, "/nonexistent-folder/detail.htm", 1), -1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "The file was not opened\n");

    // A folder in the page's place cannot be replaced (even by root); nothing is left behind.
    const std::string folder = fresh_folder("html-blocked");
    std::filesystem::create_directories(folder + "detail.htm/inside");
    EXPECT_EQ(vcCreateHtmlDetail(f.lengths, f.text, folder + "detail.htm", 1), -1);
    EXPECT_TRUE(std::filesystem::is_directory(folder + "detail.htm/inside"));
    // One entry means that no partly written page was left beside the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);
}

// A page that is begun but cannot be finished (here the file-size limit stops
// the writing, as a full disk would) keeps the old page and says so.
TEST(HtmlDetailPage, APageThatCannotBeFinishedKeepsTheOldOne) {
    const Fixture f = abandon_fixture();
    const std::string folder = fresh_folder("html-unfinished");
    const std::string path = folder + "detail.htm";
    { std::ofstream(path) << "old page"; }
    struct rlimit old_limit {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
    // The copy keeps the hard limit, so the soft one can be raised again later without privilege.
    struct rlimit small = old_limit;
    small.rlim_cur = 64;
    // By default SIGXFSZ ends the process. It has to be ignored before the limit is set, so that a
    // write past 64 bytes fails with an error instead.
    void (*old_handler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    testing::internal::CaptureStdout();
    const int written = vcCreateHtmlDetail(f.lengths, f.text, path, 1);
    // gtest captures output in a temporary file, which the limit also covers; the 31 bytes of the
    // message fit.
    const std::string said = testing::internal::GetCapturedStdout();
    // The limit holds for the whole process, so it is lifted before the checks, whose reports it
    // could cut short.
    setrlimit(RLIMIT_FSIZE, &old_limit);
    std::signal(SIGXFSZ, old_handler);
    EXPECT_EQ(written, -1);
    EXPECT_EQ(said, "The file 'data' was not closed\n");
    EXPECT_EQ(read_file(path), "old page");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);
}

TEST(HtmlDetailPage, ReplacesAnExistingPage) {
    const Fixture f = abandon_fixture();
    const std::string folder = fresh_folder("html-replace");
    const std::string path = folder + "detail.htm";
    { std::ofstream(path) << "old page"; }
    // The old file is closed at the end of its block, so its text is on disk before the new page
    // takes its name.
    ASSERT_EQ(vcCreateHtmlDetail(f.lengths, f.text, path, 0), 0);
    EXPECT_EQ(read_file(path), expected_page(false));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);
}

}  // namespace
}  // namespace brambix
