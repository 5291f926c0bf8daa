// Link labels: the action of each Tag through the program's openers, and the
// underline while the pointer is over a label.
#include <QTest>

#include "kit_fixture.h"
#include "window-kit/kit_label.h"
#include "window-kit/link_group.h"
#include "window-kit/link_openers.h"

namespace {

using window_kit::CLinkGroup;
using window_kit::KitLabel;

// One call that reached an opener: which of the three it was and the text it received. The
// defaulted comparison lets a test check a whole list at once, so the number and order of calls
// count too.
struct Opened {
    std::string opener, argument;
    bool operator==(const Opened&) const = default;
};

class Links : public ::testing::Test {
protected:
    void SetUp() override {
        kit_test::app();
        // The callbacks go in by position: web, help, mail. They capture this fixture, so they
        // must not outlive it; TearDown therefore puts an empty set in their place.
        window_kit::SetLinkOpeners({
            [this](const std::string& url) { opened_.push_back({"http", url}); },
            [this](const std::string& path) { opened_.push_back({"help", path}); },
            [this](const std::string& address) { opened_.push_back({"mail", address}); },
        });
    }
    void TearDown() override { window_kit::SetLinkOpeners({}); }
    KitLabel* addLink(const char* tag, QPoint pos = {10, 10}) {
        auto* label = new KitLabel(&form_, "lbLink", 0, tag, "link");
        label->setGeometry(pos.x(), pos.y(), 60, 20);
        return label;
    }
    QWidget form_;
    CLinkGroup group_;
    std::vector<Opened> opened_;
};

struct LinkCase {
    const char* tag;
    std::vector<Opened> expected;
};

class LinkActions : public Links, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(LinkActions, ActOnTheTag) {
    KitLabel* label = addLink(GetParam().tag);
    group_.AddLinkLabels(&form_);
    // Both good help cases build on this file name: an empty topic passes it on unchanged, while
    // "makegoodmp3" adds "::htmlsrc/" before the topic and ".htm" after it.
    group_.InitLabelHelpFile("..\\kalvo7.chm");
    group_.ButtonDown(label);
    EXPECT_EQ(opened_, GetParam().expected) << GetParam().tag;
}

// The prefix must stand at the very start, in lower case and with its hyphen, so "xweb-", "Web-"
// and a bare "help" open nothing. With nothing after the prefix, web and mail stay silent, but
// help still opens the file itself.
INSTANTIATE_TEST_SUITE_P(
    Tags, LinkActions,
    ::testing::Values(
        LinkCase{"web-https://example.org/words", {{"http", "https://example.org/words"}}},
        LinkCase{"help-", {{"help", "..\\kalvo7.chm"}}},
        LinkCase{"help-makegoodmp3", {{"help", "..\\kalvo7.chm::htmlsrc/makegoodmp3.htm"}}},
        LinkCase{"mail-help@example.org", {{"mail", "help@example.org"}}},
        LinkCase{"web-", {}}, LinkCase{"mail-", {}}, LinkCase{"Web-https://example.org/", {}},
        LinkCase{"xweb-https://example.org/", {}}, LinkCase{"", {}}, LinkCase{"help", {}}));

// InitLabelHelpFile is not called here, so the help label has a topic but no file to look it up
// in.
TEST_F(Links, WithoutHelpFileOrOpenersALinkDoesNothing) {
    KitLabel* help = addLink("help-topic");
    KitLabel* web = addLink("web-https://example.org/");
    group_.AddLinkLabels(&form_);
    group_.ButtonDown(help);
    EXPECT_TRUE(opened_.empty());
    // The openers go away after the labels were added, so the press itself has to cope with an
    // empty set.
    window_kit::SetLinkOpeners({});
    group_.ButtonDown(web);
    EXPECT_TRUE(opened_.empty());
}

TEST_F(Links, UnderlineFollowsThePointer) {
    KitLabel* first = addLink("web-a");
    KitLabel* second = addLink("web-b", {80, 10});
    // This label shares the form and has a web Tag, but its name is not "lbLink", so the count
    // below stays at 2.
    KitLabel stranger(&form_, "lbOther", 0, "web-c", "x");
    group_.AddLinkLabels(&form_);
    EXPECT_EQ(group_.Count(), 2);

    group_.ButtonEnter(first);
    EXPECT_TRUE(first->font().underline());
    group_.ButtonEnter(second);
    EXPECT_FALSE(first->font().underline());
    EXPECT_TRUE(second->font().underline());
    // A press takes the underline away but leaves the label current, which is why entering it
    // again does not bring the underline back.
    group_.ButtonDown(second);
    EXPECT_FALSE(second->font().underline());
    group_.ButtonEnter(second);  // still the current label: stays as it is
    EXPECT_FALSE(second->font().underline());
    group_.ClearCurLink();
    EXPECT_EQ(group_.CurrentLink(), nullptr);

    group_.ButtonEnter(&stranger);
    group_.ButtonDown(&stranger);
    EXPECT_FALSE(stranger.font().underline());
    // The list covers the whole test: "web-b" gave "b" when pressed, and the press on the stranger
    // added no "c".
    EXPECT_EQ(opened_, (std::vector<Opened>{{"http", "b"}}));
}

TEST_F(Links, MousePathThroughConnectMouse) {
    form_.resize(300, 100);
    // Without tracking, Qt sends a widget move events only while a button is held, and the move to
    // the bare form below would not end the underline.
    form_.setMouseTracking(true);
    KitLabel* link = addLink("mail-a@example.org");
    group_.AddLinkLabels(&form_);
    group_.ConnectMouse();
    form_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form_));
    QTest::mouseMove(link, {5, 5});
    EXPECT_TRUE(link->font().underline());
    QTest::mouseMove(&form_, {250, 80});
    EXPECT_FALSE(link->font().underline());
    QTest::mouseClick(link, Qt::LeftButton, {}, {5, 5});
    EXPECT_EQ(opened_, (std::vector<Opened>{{"mail", "a@example.org"}}));
}

}  // namespace
