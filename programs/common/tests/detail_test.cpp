// The detail page of a fixture word in a test window: the tabs it turns on,
// the section it opens at, its sentence link played over the null audio
// device, and outside links handed to the opener and never loaded.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QUrl>
#include <unistd.h>
#include <QWidget>

#include <fstream>
#include <regex>

#include "common/dict/tests/dict_fixture.h"
#include "common/dictwriter/dictwriter.h"
#include "install_fixture.h"
#include "programs/common/detail.h"
#include "programs/common/detail_browser.h"
#include "programs/common/media_control.h"
#include "programs/common/outside_page.h"
#include "programs/common/sounds.h"
#include "platform/audio/audio.h"
#include "window-kit/link_openers.h"

namespace {

namespace fs = std::filesystem;

// A window with the detail pane and the tab slots the module calls.
class DetailWindow : public QWidget {
    Q_OBJECT
public:
    // The pane is a child of the window, so Qt deletes it together with the window.
    DetailWindow() : browser(new DetailBrowser(this)) {}
    DetailBrowser* browser;
    std::array<bool, Detail::kSections> enabled{};
    // Stays -1 until SelectDetail is called, which tells "no section opened" from section 0.
    int selected = -1;
public slots:
    // The checked access throws for a section outside the array; a negative number becomes a huge
    // index through the cast and throws as well.
    void EnableDetail(int section, bool on) { enabled.at(static_cast<std::size_t>(section)) = on; }
    void SelectDetail(int section) { selected = section; }
};

// Gives each test an installation with two words, one expression, a blank page and a one-sentence
// sound library. The files are written before the dictionaries are opened and the sound folder is
// looked up, since both need them in place.
class DetailPage : public fixture::Installation {
protected:
    void SetUp() override {
        Installation::SetUp();
        // TemporaryFolder looks for "tmpfile" in the current folder first, so extracted sounds
        // belong to this installation.
        fs::current_path(home_);
        fs::create_directories(home_ / "dictlib");
        std::string error;
        // "abandon" fills all seven sections, while "cat" has a meaning and nothing else; the
        // tests set the full page against the nearly empty one.
        std::vector<dictwriter::WordEntry> words{dict_test::abandon_entry(),
                                                 dict_test::simple_entry("cat", "kAt", "n. cat")};
        ASSERT_TRUE(dictwriter::write_word_dictionary((home_ / "dictlib/sorvec.idx").string(),
                                                      (home_ / "dictlib/sorvec.lib").string(), words, error))
            << error;
        std::vector<dictwriter::ExpEntry> expressions{{"give up", "give up\r\n" + dict_test::kGiveUp + "\r\n", ""}};
        ASSERT_TRUE(dictwriter::write_exp_dictionary((home_ / "dictlib/sorvexp.idx").string(),
                                                     (home_ / "dictlib/sorvexp.lib").string(), expressions, error))
            << error;
        fixture::write_text(home_ / std::string(Detail::kBlankPage), "<html><body>blank</body></html>");
        fixture::write_library(home_ / "SentenceSnd", "kalvo7ssnd.idx", {"How are you@"}, true);  // stored in its file-name form
        ASSERT_EQ(kalvoCmSound::FindSentenceSoundFolder(), -1);
        ASSERT_EQ(Detail::OpenDetailDictionaries(), 0);
        // With speech off, a sentence that fails to play gives 0 rather than 3, and nothing is
        // spoken during the tests.
        KalvoGlobals::SpeechReady = 0;
    }
    void TearDown() override {
        // The dictionaries and the playback may still use files of the installation, so both are
        // ended before the base class takes it down.
        Detail::CloseDetailDictionaries();
        platform::stop_playback();
        // The openers are program-wide; a test that replaced them must not leave its own, which
        // refer to its local variables, to the next test.
        window_kit::SetLinkOpeners(window_kit::DesktopLinkOpeners());
        Installation::TearDown();
    }
    std::string page() const { return (home_ / "tmpfile" / "detail.htm").string(); }
    // The href of the first link whose target starts with `prefix`.
    std::string link_starting(const std::string& prefix) const {
        std::ifstream in(page(), std::ios::binary);
        std::string html{std::istreambuf_iterator<char>(in), {}};
        const std::string open = "<a href=\"" + prefix;
        const std::size_t at = html.find(open);
        if (at == std::string::npos) return "";
        // 9 is the length of the text from "<a" to the opening quote, so the result starts with
        // the prefix itself and runs to the closing quote.
        const std::size_t start = at + 9;
        return html.substr(start, html.find('"', start) - start);
    }
    DetailWindow window;
};

TEST_F(DetailPage, AWordsPageOpensAtItsSectionAndItsSentenceLinkPlays) {
    // Section 2 is the one expected to be selected and to give the anchor "dtSample".
    ASSERT_EQ(Detail::ShowWordDetail(&window, "abandon", 2, page()), 1);
    EXPECT_EQ(Detail::SectionCount, 7);
    for (bool on : window.enabled) EXPECT_TRUE(on);
    EXPECT_EQ(window.selected, 2);
    EXPECT_EQ(window.browser->PagePath(), page());
    EXPECT_EQ(window.browser->Anchor(), "dtSample");
    EXPECT_TRUE(window.browser->toPlainText().contains(QStringLiteral("How are you?")));

    std::vector<std::string> clicked;
    QObject::connect(window.browser, &DetailBrowser::LinkClicked,
                     [&clicked](const std::string& target) { clicked.push_back(target); });
    // "*#" starts the link of a sentence that has a recording; "**" starts one without.
    const std::string href = link_starting("*#");
    ASSERT_FALSE(href.empty());
    // The signal is sent by hand, so the pane's handling of a link is tested without finding the
    // link's place on the screen.
    emit window.browser->anchorClicked(QUrl(QString::fromStdString(href)));
    ASSERT_EQ(clicked.size(), 1u);
    const Detail::PageLink link = Detail::ReadPageLink(clicked[0]);
    ASSERT_EQ(link.kind, Detail::PageLink::Sentence);
    // The link writes the question mark as "#", and ReadPageLink gives the sentence back with it
    // restored.
    EXPECT_EQ(link.text, "How are you?");
    EXPECT_TRUE(link.recorded);
    MediaControl player;
    EXPECT_EQ(kalvoCmSound::PlaySentenceSound(&player, link.text), 1);
    // The result 1 alone would not prove that anything plays, since it is also given when there is
    // no audio output; the control's mode settles it.
    EXPECT_EQ(player.CurrentMode(), MediaControl::Mode::Playing);
    // Still the same page: a link is never followed by the pane.
    EXPECT_EQ(window.browser->PagePath(), page());
}

TEST_F(DetailPage, SectionsWithoutTextStayOffAndAnUnknownTextShowsTheBlankPage) {
    // Section 2 is asked for, but this word has no text there. The page is still shown and the
    // result is still 1.
    ASSERT_EQ(Detail::ShowWordDetail(&window, "cat", 2, page()), 1);
    EXPECT_EQ(Detail::SectionCount, 1);
    EXPECT_TRUE(window.enabled[0]);
    EXPECT_FALSE(window.enabled[2]);
    EXPECT_EQ(window.selected, -1);  // the empty section is not opened
    EXPECT_EQ(window.browser->Anchor(), "");

    ASSERT_EQ(Detail::ShowWordDetail(&window, "give up", 0, page()), 1);
    EXPECT_EQ(Detail::SectionCount, 1);
    EXPECT_TRUE(window.enabled[0]);
    EXPECT_EQ(window.browser->Anchor(), "dtMean");

    EXPECT_EQ(Detail::ShowWordDetail(&window, "nowhere", 0, page()), -1);
    // The page before had a tab on, so this also shows that an unknown text turns off what the
    // last one left.
    for (bool on : window.enabled) EXPECT_FALSE(on);
    EXPECT_TRUE(window.browser->toPlainText().contains(QStringLiteral("blank")));
    EXPECT_EQ(Detail::DetailText, "");
}

TEST_F(DetailPage, OnlyWebPagesReachTheOpenerAndNoneIsLoaded) {
    std::vector<std::string> opened;
    window_kit::LinkOpeners openers;
    // The address is recorded instead of opened, so the test starts no web browser.
    openers.http_page = [&opened](const std::string& url) { opened.push_back(url); };
    window_kit::SetLinkOpeners(openers);
    fixture::write_text(home_ / "tmpfile" / "outside.htm",
                        "<html><body><a href=\"http://www.example.com/a\">a</a></body></html>");
    ASSERT_TRUE(window.browser->Navigate2("file:///" + (home_ / "tmpfile" / "outside.htm").string()));
    std::vector<std::string> clicked;
    // The pane only reports the target. This handler does the window's part: it reads the link and
    // passes an outside one to OpenOutsidePage, which decides whether it reaches the opener.
    QObject::connect(window.browser, &DetailBrowser::LinkClicked, [&](const std::string& target) {
        clicked.push_back(target);
        const Detail::PageLink link = Detail::ReadPageLink(target);
        if (link.kind == Detail::PageLink::Outside) OpenOutsidePage(link.text);
    });

    struct Case {
        const char* href;
        bool opened;
    };
    // The second case has its scheme in capitals, so letter case must not matter. The refused ones
    // are a local file, a program's path, a script and a mail address.
    const Case cases[] = {
        {"http://www.example.com/a", true},
        {"HTTPS://example.com/b?c=1", true},
        {"file:///etc/passwd", false},
        {"C:\\Windows\\notepad.exe", false},
        {"javascript:alert(1)", false},
        {"mailto:a@b.c", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.href);
        // Emptied for each case, so one address is the most a case may add; "clicked" is left to
        // grow and is counted after the loop.
        opened.clear();
        emit window.browser->anchorClicked(QUrl(QString::fromLatin1(c.href)));
        EXPECT_EQ(opened.size(), c.opened ? 1u : 0u);
        // Neither an opened nor a refused link may change the page in the pane.
        EXPECT_EQ(window.browser->PagePath(), (home_ / "tmpfile" / "outside.htm").string());
    }
    EXPECT_EQ(clicked.size(), std::size(cases));
    // A jump inside the page is the pane's own and reaches nobody.
    clicked.clear();
    emit window.browser->anchorClicked(QUrl(QStringLiteral("#dtSample")));
    EXPECT_TRUE(clicked.empty());

    // Save links carry the example's number and kind.
    const Detail::PageLink save = Detail::ReadPageLink("A_S3");
    // The letter after "A_" gives the kind, S for recorded and N for not, and the digits after it
    // the number: "A_S3" is recorded example 3. A small "a" is read the same way.
    EXPECT_EQ(save.kind, Detail::PageLink::Save);
    EXPECT_EQ(save.number, 3);
    EXPECT_TRUE(save.recorded);
    EXPECT_FALSE(Detail::ReadPageLink("a_N12").recorded);
    EXPECT_EQ(Detail::ReadPageLink("a_N12").number, 12);
    // An address on the net is not enough: this scheme is refused and the result says so.
    EXPECT_FALSE(OpenOutsidePage("ftp://example.com/"));
}

// A window with the related-word lists as well.
class RelatedWindow : public DetailWindow {
    Q_OBJECT
public:
    // ShowWordDetail is given only the window, so the lists carry object names to be found by. The
    // plain DetailWindow has no such lists and must work too.
    RelatedWindow() : synonyms(new QListWidget(this)), antonyms(new QListWidget(this)) {
        synonyms->setObjectName(QStringLiteral("lsTongyi"));
        antonyms->setObjectName(QStringLiteral("lsFanyi"));
    }
    // The texts come in the order of the rows, so the comparisons below check the order as well.
    static std::vector<std::string> Items(const QListWidget* list) {
        std::vector<std::string> items;
        for (int i = 0; i < list->count(); ++i) items.push_back(list->item(i)->text().toStdString());
        return items;
    }
    QListWidget* synonyms;
    QListWidget* antonyms;
};

TEST_F(DetailPage, AWordFillsTheRelatedListsAndAnythingElseEmptiesThem) {
    RelatedWindow related;
    ASSERT_EQ(Detail::ShowWordDetail(&related, "abandon", 0, page()), 1);
    EXPECT_EQ(RelatedWindow::Items(related.synonyms), (std::vector<std::string>{"desert", "leave"}));
    EXPECT_EQ(RelatedWindow::Items(related.antonyms), (std::vector<std::string>{"keep"}));

    // An expression: only its meaning and example tabs, and no related words.
    ASSERT_EQ(Detail::ShowWordDetail(&related, "give up", 0, page()), 1);
    EXPECT_EQ(related.enabled, (std::array<bool, Detail::kSections>{true, false, false, false, false, false, false}));
    // The lists were filled by "abandon" just before, so a count of 0 means that they were emptied
    // and not merely left alone.
    EXPECT_EQ(related.synonyms->count(), 0);
    EXPECT_EQ(related.antonyms->count(), 0);

    // Filled again before each case; lists still empty from the case before would let the check
    // pass without proving anything.
    ASSERT_EQ(Detail::ShowWordDetail(&related, "abandon", 0, page()), 1);
    ASSERT_EQ(Detail::ShowWordDetail(&related, "cat", 0, page()), 1);  // a word without the section
    EXPECT_EQ(related.synonyms->count(), 0);
    ASSERT_EQ(Detail::ShowWordDetail(&related, "abandon", 0, page()), 1);
    EXPECT_EQ(Detail::ShowWordDetail(&related, "nowhere", 0, page()), -1);
    EXPECT_EQ(related.antonyms->count(), 0);
}

// The process number keeps programs running side by side apart, and the part after the underscore
// differs from call to call within one program. For process 4321 a name starts with
// "tmpdetail4321_".
TEST(DetailPageNames, EveryPageOfARunHasANameOfItsOwn) {
    const std::string first = Detail::NewPageFile("C:\\kalvo7");
    const std::string second = Detail::NewPageFile("C:\\kalvo7");
    EXPECT_NE(first, second);
    EXPECT_TRUE(first.starts_with("C:\\kalvo7\\tmpfile\\tmpdetail" + std::to_string(::getpid()) + "_")) << first;
    EXPECT_TRUE(first.ends_with(".htm"));
}

TEST(DetailPageLinks, SentenceLinksGiveBackTheSentenceAsWritten) {
    struct Case {
        const char* target;
        Detail::PageLink::Kind kind;
        const char* text;
        bool recorded;
    };
    // The first two characters are the mark and do not belong to the sentence, so the "#" of "*#"
    // is not turned into a question mark. In the rest "#" stands for "?" and "~" for a double
    // quote, while the full stop stays as it is. Other targets give an empty text.
    const Case cases[] = {
        {"**How are you#", Detail::PageLink::Sentence, "How are you?", false},
        {"*#He said ~no~.", Detail::PageLink::Sentence, "He said \"no\".", true},
        {"**Stop#**", Detail::PageLink::Sentence, "Stop?", false},  // cut at the next "**"
        {"A_S0", Detail::PageLink::Save, "", true},
        {"A_N2", Detail::PageLink::Save, "", false},
        {"tmpdetail1.htm", Detail::PageLink::Ignored, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        const Detail::PageLink link = Detail::ReadPageLink(c.target);
        EXPECT_EQ(link.kind, c.kind);
        EXPECT_EQ(link.text, c.text);
        EXPECT_EQ(link.recorded, c.recorded);
    }
    EXPECT_EQ(Detail::ReadPageLink("A_N2").number, 2);
    // The dictionary keeps the whole link.
    EXPECT_EQ(Detail::ReadPageLink("**Stop#**", true).text, "Stop?**");
    // The mark at the front comes off, but the "**" inside stays, so the flag works for recorded
    // sentences as well.
    EXPECT_EQ(Detail::ReadPageLink("*#Go** now", true).text, "Go** now");
}

}  // namespace

#include "detail_test.moc"
