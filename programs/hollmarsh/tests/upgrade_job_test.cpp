// The upgrade run over fabricated old installations of both editions: what is
// converted, copied and left, the questions, the closing message, and every
// refusal that must leave the current installation as it was.
#include <gtest/gtest.h>

#include <cstring>

#include "learning-data/caddock/older/record_upgrade.h"
#include "learning-data/caddock/records/page_records.h"
#include "programs/hollmarsh/record_upgrade_job.h"
#include "programs/hollmarsh/tests/fixture.h"

namespace {

using namespace upgrade_fixture;
using hollmarsh::Edition;
using hollmarsh::Outcome;

// Copies the bytes into real PageTag objects instead of casting the string's buffer. The division
// rounds down, so an incomplete record at the end is dropped; callers check the count.
std::vector<caddock::PageTag> PagesOf(const std::string& bytes) {
    std::vector<caddock::PageTag> pages(bytes.size() / sizeof(caddock::PageTag));
    std::memcpy(pages.data(), bytes.data(), pages.size() * sizeof(caddock::PageTag));
    return pages;
}

// Gives one entry more than there are line breaks, so the text after the last break counts even
// when it is empty. A closing message of five lines therefore holds four breaks.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    for (std::size_t end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
        lines.push_back(text.substr(at, end - at));
    lines.push_back(text.substr(at));
    return lines;
}

// The learner is ann in each job made here; tests that need another learner or a special path call
// MakeJob directly.
hollmarsh::RecordUpgradeJob JobFor(Edition edition, const OldInstallation& old, const fs::path& current) {
    return hollmarsh::MakeJob(edition, old.root.string(), {"ann", "ann.KVR"}, current.string());
}

TEST(UpgradeJob, TheJobsPathsAndTheLearnersOfAFolder) {
    const fs::path current = MakeNewInstallation("paths");
    EXPECT_EQ(hollmarsh::NewInstallFolder(), current.string());
    const fs::path old = current.parent_path() / "old";
    // Creating "x.kvr/sub" also creates x.kvr, so x is expected as a learner, while "notes" lacks
    // the ending and is not.
    for (const char* folder : {"ann.KVR", "Bob.kvr", "notes", "x.kvr/sub"}) fs::create_directories(old / folder);
    Write(old / "file.kvr", "a file");
    fs::create_directory_symlink(old / "notes", old / "link.kvr");
    std::vector<std::string> names;
    for (const hollmarsh::Learner& learner : hollmarsh::LearnersIn(old.string())) names.push_back(learner.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Bob", "ann", "x"}));  // the listing's order; links and files left out
    // A folder that does not exist gives an empty list and no exception.
    EXPECT_TRUE(hollmarsh::LearnersIn((old / "missing").string()).empty());

    // A learner folder the current installation has already is the one, in any case.
    fs::create_directories(current / "BOB.KVR");
    // The slash added to the old folder must not show up doubled in the paths checked below.
    const hollmarsh::RecordUpgradeJob job =
        hollmarsh::MakeJob(Edition::Kalvo2001, old.string() + "/", {"Bob", "Bob.kvr"}, current.string());
    EXPECT_EQ(job.old_learner_folder, (old / "Bob.kvr").string());
    EXPECT_EQ(job.old_books, (old / "bdclib").string());
    EXPECT_EQ(job.new_books, (current / "bdclib").string());
    // The job asks for Bob.kvr but takes the spelling already on disk, BOB.KVR. Without that, a
    // file system that tells case apart would end up with two folders for one learner.
    EXPECT_EQ(job.new_learner_folder, (current / "BOB.KVR").string());
    EXPECT_EQ(JobFor(Edition::Kalvo2003, {old, {}, {}}, current).new_learner_folder, (current / "ann.KVR").string());
}

TEST(UpgradeJob, The2001EditionBecomesLearnerMadeBooksWithConvertedRecords) {
    const fs::path current = MakeNewInstallation("run2001");
    WriteMaps(current);
    const OldInstallation old = MakeOld2001(current);
    Answers answers(true, true);
    ASSERT_EQ(hollmarsh::Run(JobFor(Edition::Kalvo2001, old, current)), Outcome::Upgraded);

    const fs::path learner = current / "ann.KVR";
    // The new name is "zj", the title and the edition. The title is the first one after the ####
    // line in the 2001 catalogue, which stands for 1b0.
    const std::string book = "zj四级词汇(2001版)";
    EXPECT_EQ(Read(current / "bdclib" / book), Read(old.books / "1b0"));
    EXPECT_EQ(Read(current / "bdclib" / (book + ".lib")), Read(old.books / "1b0.lib"));
    EXPECT_EQ(Read(learner / (book + ".tag")), Read(old.learner / "1b0.tag"));
    std::vector<caddock::PageTag> pages = PagesOf(Read(learner / (book + ".pag")));
    // The old page file has 100 header words and two page words, and the header does not turn into
    // pages. The days come from the day file, which holds pairs of day and page: 40100 with page
    // 0, 40102 with page 1.
    ASSERT_EQ(pages.size(), 3u);  // two pages and the final record
    EXPECT_EQ(pages[0].learn_day, 40100);
    EXPECT_EQ(pages[1].learn_day, 40102);
    EXPECT_FALSE(fs::exists(learner / "zj六级词汇(2001版).tag"));  // ann had no records of 1b1

    // The learner-made book: its files copied, its records converted from its tags.
    EXPECT_EQ(Read(current / "bdclib" / "zjMine.lib"), "$mine[]m$");
    EXPECT_EQ(Read(learner / "zjMine.tag"), Read(old.learner / "zjMine.tag"));
    pages = PagesOf(Read(learner / "zjMine.pag"));
    // One page and the final record; its day 40200 comes from the pair (40200, 0) in zjMine.day.
    // The days now live in the page file, and no day file is written for the book.
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].learn_day, 40200);
    EXPECT_FALSE(fs::exists(learner / "zjMine.day"));

    for (const char* file : {"note0.lib", "note0", "note0.tag"})
        EXPECT_EQ(Read(learner / file), Read(old.learner / file)) << file;

    // The old notes database is of the older format: ours stays, and the learner is told.
    EXPECT_EQ(NoteOf(current / "usernote.mdb", "apple"), "ours");
    // The order is fixed: the question about annotations, the foreign database, the closing
    // message. No question about an existing folder appears, because ann.KVR was not there before
    // the run.
    ASSERT_EQ(answers.notices.size(), 3u);
    EXPECT_EQ(answers.notices[0].text, UpgradeTexts::kReplaceAnnotations);
    EXPECT_EQ(answers.notices[1].text, std::string(UpgradeTexts::kForeignDatabases) + "\r\nusernote.mdb");
    const std::vector<std::string> closing = Lines(answers.notices[2].text);
    ASSERT_EQ(closing.size(), 5u);
    EXPECT_EQ(closing[0], UpgradeTexts::kDoneLine1);
    EXPECT_EQ(closing[1], std::string(UpgradeTexts::kDoneLine2Start) + current.string() + "/ann.KVR" +
                              std::string(UpgradeTexts::kDoneLine2End));
    EXPECT_EQ(closing[2], UpgradeTexts::kDoneLine3);
    EXPECT_EQ(closing[3], UpgradeTexts::kDoneLine4);
    EXPECT_EQ(closing[4], UpgradeTexts::kDoneLine5For2001);
}

TEST(UpgradeJob, The2003EditionIsCarriedByTheMapAndCopiesTheLearnersOwnBooks) {
    const fs::path current = MakeNewInstallation("run2003");
    WriteMaps(current);
    const OldInstallation old = MakeOld2003(current);
    Answers answers(true, true);
    ASSERT_EQ(hollmarsh::Run(JobFor(Edition::Kalvo2003, old, current)), Outcome::Upgraded);

    const fs::path learner = current / "ann.KVR";
    EXPECT_EQ(Read(learner / "1b0.tag"), "tags 1b0");
    EXPECT_EQ(Read(learner / "1b2.tag"), "tags 1b1");
    EXPECT_EQ(Read(learner / "1b2.pag"), "pages 1b1");
    // A record left under 1b1 would count for whichever book has that number in the current
    // installation.
    EXPECT_FALSE(fs::exists(learner / "1b1.tag"));
    const std::string changed = "zj旧课本(2003版)";
    EXPECT_EQ(Read(learner / (changed + ".tag")), "tags 2b3");
    EXPECT_EQ(Read(current / "bdclib" / (changed + ".lib")), "$old$");
    EXPECT_EQ(Read(learner / "zjMine.tag"), "tags zjMine");  // copied as they are
    EXPECT_EQ(Read(learner / "zjMine.pag"), "pages zjMine");
    EXPECT_EQ(Read(current / "bdclib" / "zjMine"), "index zjMine");
    EXPECT_EQ(Read(learner / "note3.lib"), "$note three$");

    // Yes: the old notes database (SQLite) replaced ours.
    EXPECT_EQ(NoteOf(current / "usernote.mdb", "apple"), "theirs");
    // Just the annotations question and the closing message: the old database is SQLite here, so
    // the notice about foreign databases does not appear.
    ASSERT_EQ(answers.notices.size(), 2u);
    const std::vector<std::string> closing = Lines(answers.notices[1].text);
    ASSERT_EQ(closing.size(), 5u);
    EXPECT_EQ(closing[0], UpgradeTexts::kDoneLine1);
    EXPECT_EQ(closing[4], UpgradeTexts::kDoneLine5For2003);
}

TEST(UpgradeJob, AnExistingLearnerFolderIsWrittenIntoOnlyAfterAYes) {
    const fs::path current = MakeNewInstallation("existing");
    WriteMaps(current);
    const OldInstallation old = MakeOld2003(current);
    Write(current / "ann.KVR" / "note3.lib", "$current note$");
    Write(current / "ann.KVR" / "9b9.tag", "other records");
    // Taken after the folder has been prepared. A snapshot holds paths and sizes, not contents, so
    // a rewrite of equal length would go unnoticed.
    const std::set<std::string> before = Snapshot(current);
    {
        Answers answers(false, true);
        EXPECT_EQ(hollmarsh::Run(JobFor(Edition::Kalvo2003, old, current)), Outcome::Declined);
        // A single notice means that the No ended the run before the annotations question was
        // reached.
        ASSERT_EQ(answers.notices.size(), 1u);
        EXPECT_EQ(answers.notices[0].text, std::string(UpgradeTexts::kFolderExistsStart) + "ann.KVR" +
                                               std::string(UpgradeTexts::kFolderExistsEnd));
        EXPECT_EQ(Snapshot(current), before);
    }
    // Yes, and No to the annotations: the notebook of the same name is replaced,
    // the other records stay, and our notes database is kept.
    Answers answers(true, false);
    EXPECT_EQ(hollmarsh::Run(JobFor(Edition::Kalvo2003, old, current)), Outcome::Upgraded);
    EXPECT_EQ(Read(current / "ann.KVR" / "note3.lib"), "$note three$");
    // Nothing in the old installation is called 9b9, so this file shows that the run merges into
    // the folder and does not empty it first.
    EXPECT_EQ(Read(current / "ann.KVR" / "9b9.tag"), "other records");
    EXPECT_EQ(NoteOf(current / "usernote.mdb", "apple"), "ours");
}

TEST(UpgradeJob, ACopyThatFailedIsToldInTheClosingMessage) {
    const fs::path current = MakeNewInstallation("failed-copy");
    WriteMaps(current);
    const OldInstallation old = MakeOld2003(current);
    // A file cannot be copied over a folder, so exactly this copy fails. It also means that
    // ann.KVR exists already, which brings up the question answered with Yes.
    fs::create_directories(current / "ann.KVR" / "note3.lib");  // a folder where the notebook would go
    Answers answers(true, false);
    // A failed copy does not change the outcome. It shows in the first closing line, where
    // kDoneWithFailures takes the place of kDoneLine1; the message still has five lines.
    ASSERT_EQ(hollmarsh::Run(JobFor(Edition::Kalvo2003, old, current)), Outcome::Upgraded);
    EXPECT_EQ(Read(current / "ann.KVR" / "note3"), "offsets");  // the others came
    ASSERT_FALSE(answers.notices.empty());
    const std::vector<std::string> closing = Lines(answers.notices.back().text);
    ASSERT_EQ(closing.size(), 5u);
    EXPECT_EQ(closing[0], UpgradeTexts::kDoneWithFailures);
}

TEST(UpgradeJob, RefusalsWriteNothing) {
    const fs::path current = MakeNewInstallation("refusals");
    const OldInstallation old = MakeOld2003(current);
    Write(current / "tom.KVR" / "1b0.tag", "tom's tags");

    struct Case {
        const char* what;
        Edition edition;
        hollmarsh::RecordUpgradeJob job;
        Outcome outcome;
        std::string text;
    };
    // The old folder reached through a link that leads into the current installation.
    fs::create_directory_symlink(current / "tom.KVR", old.root / "tom.kvr");
    // No map files exist while these cases run. The cases inside the installation and the one with
    // the unnamable folder still get their own message, so those checks come before the one for
    // the map. The link case needs the paths resolved: old.root/tom.kvr and current/tom.KVR differ
    // as text but are one folder.
    const std::vector<Case> cases = {
        {"the map is missing (2003)", Edition::Kalvo2003, JobFor(Edition::Kalvo2003, old, current), Outcome::MissingMap,
         std::string(caddock::UpgradeFiles::kMissingMapText)},
        {"the map is missing (2001)", Edition::Kalvo2001, JobFor(Edition::Kalvo2001, old, current), Outcome::MissingMap,
         std::string(caddock::UpgradeFiles::kMissingMapText)},
        {"a learner of the current installation", Edition::Kalvo2003,
         hollmarsh::MakeJob(Edition::Kalvo2003, current.string(), {"tom", "tom.KVR"}, current.string()),
         Outcome::InsideInstallation, std::string(UpgradeTexts::kInsideInstallation)},
        {"the current learner's folder under another path", Edition::Kalvo2003,
         hollmarsh::MakeJob(Edition::Kalvo2003, old.root.string(), {"tom", "tom.kvr"}, current.string()),
         Outcome::InsideInstallation, std::string(UpgradeTexts::kInsideInstallation)},
        {"a learner folder whose name the suite's text cannot hold", Edition::Kalvo2003,
         hollmarsh::MakeJob(Edition::Kalvo2003, old.root.string(), {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80.kvr"},
                            current.string()),
         Outcome::FolderBlocked, std::string(UpgradeTexts::kUnnamableFolder)},
    };
    // The four bytes are one character outside GBK, the encoding in which the fixture writes its
    // map files. The folder really exists, so the refusal is about its name and not about a
    // missing folder.
    fs::create_directories(old.root / "\xF0\x9F\x98\x80.kvr");
    const std::set<std::string> before = Snapshot(current);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both questions would get a Yes, so a refusal cannot come from a No. The exact list of
        // texts also shows that no question was asked.
        Answers answers(true, true);
        EXPECT_EQ(hollmarsh::Run(c.job), c.outcome);
        EXPECT_EQ(answers.Texts(), std::vector<std::string>{c.text});
        EXPECT_EQ(Snapshot(current), before);
    }

    // A file where the learner folder would go.
    WriteMaps(current);
    Write(current / "ann.KVR", "a file");
    Answers answers(true, true);
    EXPECT_EQ(hollmarsh::Run(JobFor(Edition::Kalvo2003, old, current)), Outcome::FolderBlocked);
    EXPECT_EQ(answers.Texts(), std::vector<std::string>{std::string(UpgradeTexts::kFolderBlockedStart) + "ann.KVR" +
                                                        std::string(UpgradeTexts::kFolderBlockedEnd)});
    EXPECT_EQ(Read(current / "ann.KVR"), "a file");
}

TEST(UpgradeJob, LinksAndSubFoldersAmongTheOldFilesAreLeftOut) {
    const fs::path current = MakeNewInstallation("links");
    WriteMaps(current);
    const OldInstallation old = MakeOld2003(current);
    const fs::path outside = current.parent_path() / "outside";
    Write(outside / "secret.txt", "not a record");
    // Four links, one for each kind of source: a notebook, a learner's record, a book file and a
    // database in the old root. They all lead to the same outside file.
    fs::create_symlink(outside / "secret.txt", old.learner / "note5.lib");
    fs::create_symlink(outside / "secret.txt", old.learner / "zjLinked.tag");
    fs::create_symlink(outside / "secret.txt", old.books / "zjLinked.lib");
    fs::create_symlink(outside / "secret.txt", old.root / "userdict.mdb");
    fs::create_directories(old.learner / "note9.dir");
    Write(old.learner / "note9.dir" / "inner", "inner");
    const std::set<std::string> outside_before = Snapshot(outside);

    Answers answers(true, true);
    ASSERT_EQ(hollmarsh::Run(JobFor(Edition::Kalvo2003, old, current)), Outcome::Upgraded);
    // symlink_status looks at the entry itself. A plain exists would follow a link, so a copied
    // link whose target was gone would pass as absent.
    for (const fs::path& left_out : {current / "ann.KVR" / "note5.lib", current / "ann.KVR" / "zjLinked.tag",
                                     current / "bdclib" / "zjLinked.lib", current / "userdict.mdb",
                                     current / "ann.KVR" / "note9.dir"})
        EXPECT_FALSE(fs::exists(fs::symlink_status(left_out))) << left_out;
    // Without this check a run that copied nothing at all would pass the test.
    EXPECT_EQ(Read(current / "ann.KVR" / "note3.lib"), "$note three$");  // the real files came
    // The outside folder must be unchanged as well, which shows that nothing was written through
    // the links.
    EXPECT_EQ(Snapshot(outside), outside_before);
    EXPECT_EQ(Read(outside / "secret.txt"), "not a record");
}

TEST(UpgradeJob, OnlySqliteDatabasesOfTheOldInstallationCount) {
    const fs::path current = MakeNewInstallation("databases");
    const fs::path old = current.parent_path() / "old";
    NotesDatabase(old / "USERNOTE.MDB", "apple", "theirs");
    // Both the name and the first bytes count. "short.mdb" holds just the first six letters of the
    // SQLite signature and is foreign; "notes.txt" has the longer text but the wrong ending, so it
    // appears in neither list. The capitals in USERNOTE.MDB do not matter.
    Write(old / "userdict.mdb", "Standard Jet DB");
    Write(old / "short.mdb", "SQLite");
    Write(old / "notes.txt", "SQLite format 3");
    const hollmarsh::OldDatabases found = hollmarsh::DatabasesIn(old.string());
    EXPECT_EQ(found.readable, std::vector<std::string>{"USERNOTE.MDB"});
    // The expected order is by name: short.mdb comes first although it was written after
    // userdict.mdb.
    EXPECT_EQ(found.foreign, (std::vector<std::string>{"short.mdb", "userdict.mdb"}));
}

}  // namespace
