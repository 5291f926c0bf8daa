// Example sentences: picking, translations, finding inflected forms, cloze and
// marked sentences, sample sentences from templates, English glosses, drawing.
#include "learning-data/caddock/display/sentences.h"

#include <gtest/gtest.h>

#include "platform/ui/recording_canvas.h"

namespace caddock {
namespace {

// Two double-byte characters, so its length in the tests is 4 bytes.
const std::string kHello = "\xC4\xE3\xBA\xC3";  // 你好

// An entry's detail text with its seven section lengths.
struct Entry {
    // The text has no separators between sections, so a section is found by adding up the lengths
    // before it. Examples are the third section and variants the fifth.
    std::vector<std::int32_t> lengths;
    std::string text;
    Entry(const std::string& examples, const std::string& variants = "") {
        const std::string sections[7] = {"[x]\r\nn.m", "English", examples, "", variants, "", ""};
        for (const std::string& s : sections) {
            lengths.push_back(static_cast<std::int32_t>(s.size()));
            text += s;
        }
    }
};

struct Cloze {
    int result;
    std::string cloze, translation, sentence, found;
    // Kept apart from the texts because the two can disagree: on a failed search the lengths go to
    // 0 while the texts stay.
    std::int32_t cloze_length, translation_length, sentence_length, found_length;
};
Cloze cloze_of(const Entry& entry, std::string_view word) {
    Cloze c{};
    c.result = vcGetClozeSentence(entry.lengths, entry.text, word, c.cloze, c.translation, c.sentence, c.cloze_length,
                                  c.translation_length, c.sentence_length, c.found, c.found_length);
    return c;
}

// In the examples section, *# starts a recorded sentence, ** a spoken one, and & the translation
// of the sentence before it. Lines without a marker are not sentences. The result is 1 for a
// recorded pick, 0 for a spoken one when nothing is recorded, and -1 when there is no sentence.
TEST(ExampleSentences, RandomPicksPreferRecordedSentencesAndCarryTheirTranslation) {
    const Entry entry("**Spoken one.\r\n*#Recorded one.\r\n& " + kHello + "\r\n*#Recorded two.\r\nplain line\r\n");
    // The pick is random, so it is repeated; a single draw could miss the spoken sentence by
    // chance.
    for (int i = 0; i < 30; ++i) {
        std::string sentence, translation;
        std::int32_t sentence_length = -1, translation_length = -1;
        ASSERT_EQ(vcGetRandomLj(entry.lengths, entry.text, sentence, translation, sentence_length, translation_length), 1);
        ASSERT_TRUE(sentence == "Recorded one." || sentence == "Recorded two.") << sentence;
        // The second recorded sentence has no translation line, so it must come back empty and not
        // borrow its neighbour's.
        EXPECT_EQ(translation, sentence == "Recorded one." ? kHello : "");
        EXPECT_EQ(sentence_length, static_cast<std::int32_t>(sentence.size()));
        EXPECT_EQ(translation_length, static_cast<std::int32_t>(translation.size()));
    }
    const Entry spoken_only("**Only this.");
    std::string sentence, translation;
    std::int32_t a, b;
    EXPECT_EQ(vcGetRandomLj(spoken_only.lengths, spoken_only.text, sentence, translation, a, b), 0);
    EXPECT_EQ(sentence, "Only this.");
    for (const Entry& none : {Entry(""), Entry("no marker here\r\n")}) {
        EXPECT_EQ(vcGetRandomLj(none.lengths, none.text, sentence, translation, a, b), -1);
        EXPECT_EQ(sentence, "");
        EXPECT_EQ(a, 0);
    }
    std::int32_t recorded = -1, spoken = -1;
    // The result is the total, 2 recorded plus 1 spoken; the plain line is not counted.
    EXPECT_EQ(vcGetLjNumber(entry.lengths, entry.text, recorded, spoken), 3);
    EXPECT_EQ(recorded, 2);
    EXPECT_EQ(spoken, 1);
}

// The blank is as long as the text it replaces: 7 underscores for studies, 10 for well known. The
// found text is the form that was searched for, not the sentence's spelling, so Making gives
// making and book gives Book. The irregular went is found only because the variants list it.
TEST(ExampleSentences, ClozeFindsTheWordItsVariantsOrItsInflections) {
    struct Case {
        std::string word, sentence, variants, cloze, found;
    };
    const Case cases[] = {
        {"study", "She studies hard.", "", "She _______ hard.", "studies"},
        {"stop", "He stopped.", "", "He _______.", "stopped"},
        {"make", "Making tea.", "", "______ tea.", "making"},
        {"go", "He went home.", ": went, gone", "He ____ home.", "went"},
        {"Book", "A book here.", "", "A ____ here.", "Book"},  // the word as given
        {"well-known", "A well known man.", "", "A __________ man.", "well known"},
        {"cry", "It cried.", "", "It _____.", "cried"},
    };
    for (const Case& c : cases) {
        const Cloze got = cloze_of(Entry("*#" + c.sentence + "\r\n& " + kHello, c.variants), c.word);
        EXPECT_EQ(got.result, 1) << c.word;
        EXPECT_EQ(got.cloze, c.cloze) << c.word;
        EXPECT_EQ(got.found, c.found) << c.word;
        EXPECT_EQ(got.found_length, static_cast<std::int32_t>(c.found.size()));
        EXPECT_EQ(got.cloze_length, static_cast<std::int32_t>(c.cloze.size()));
        EXPECT_EQ(got.translation, kHello);
    }
    const Cloze missing = cloze_of(Entry("*#Nothing to see.\r\n& " + kHello), "absent");
    EXPECT_EQ(missing.result, -1);
    // A caller has to go by the result or the lengths here, since the sentence and its translation
    // are still filled in.
    EXPECT_EQ(missing.cloze_length, 0);
    EXPECT_EQ(missing.translation_length, 0);
    EXPECT_EQ(missing.translation, kHello);  // the texts stay
    EXPECT_EQ(missing.sentence, "Nothing to see.");
    EXPECT_EQ(missing.found_length, 0);
}

// Sentences are numbered from 0 within their own kind, and the argument after the number chooses
// it: 1 for recorded, 0 for spoken. Unlike the cloze call, this one reports the found word as the
// sentence spells it, GO for go.
TEST(ExampleSentences, NumberedSentencesAreMarked) {
    const Entry entry("*#I GO now.\r\n**They went away.\r\n& " + kHello + "\r\n", "Forms: went ; gone\r\n");
    std::string marked, translation, sentence, found;
    std::int32_t found_length = 0;
    EXPECT_EQ(vcGetLjKeyFromLjNo(entry.lengths, entry.text, 0, 1, "go", marked, translation, sentence, found, found_length), 0);
    EXPECT_EQ(marked, "I [GO] now.");  // the sentence's own spelling
    EXPECT_EQ(found, "GO");
    EXPECT_EQ(vcGetLjKeyFromLjNo(entry.lengths, entry.text, 0, 0, "go", marked, translation, sentence, found, found_length), 0);
    EXPECT_EQ(marked, "They [went] away.");
    EXPECT_EQ(translation, kHello);
    // There is one spoken sentence, so 1 is just past the end and -1 just before the start. Both
    // clear the texts left by the earlier calls.
    for (int n : {1, -1}) {
        EXPECT_EQ(vcGetLjKeyFromLjNo(entry.lengths, entry.text, n, 0, "go", marked, translation, sentence, found, found_length), -1);
        EXPECT_EQ(sentence, "");
        EXPECT_EQ(translation, "");
    }
}

TEST(ExampleSentences, VariantListsAndInflectionTables) {
    // The list runs from the colon to the end of that line. Commas and semicolons both separate,
    // blanks around a word are trimmed and empty items dropped. Text without a colon gives no
    // words.
    EXPECT_EQ(detail::split_key_list(" : went , gone;; goes \r\nnext: line"),
              (std::vector<std::string>{"went", "gone", "goes"}));
    EXPECT_TRUE(detail::split_key_list("no colon").empty());
    // A variant is cut to 29 characters, not rejected.
    EXPECT_EQ(detail::split_key_list(":" + std::string(40, 'a')), (std::vector<std::string>{std::string(29, 'a')}));
    // The forms are candidates to look for in a sentence, so wrong spellings such as playying do
    // no harm. Play gets thirteen: the endings ing, ed, er and est, each plain and with the last
    // letter doubled, then plays, and four forms with y turned into i.
    EXPECT_EQ(detail::make_inflections("play"),
              (std::vector<std::string>{"playing", "playying", "plays", "plaies", "played", "plaied", "playyed",
                                        "player", "plaier", "playyer", "playest", "plaiest", "playyest"}));
    // A final e is dropped before ing, and there are no doubled forms, so five remain.
    EXPECT_EQ(detail::make_inflections("bake"),
              (std::vector<std::string>{"baking", "bakes", "baked", "baker", "bakest"}));
    EXPECT_EQ(detail::make_inflections("box").size(), 9u);
    // Index 2 comes after the two ing forms; a word in ch takes es.
    EXPECT_EQ(detail::make_inflections("watch")[2], "watches");
    EXPECT_TRUE(detail::make_inflections("").empty());
}

// The byte pair A1 AB stands for the word. A letter before it that matches the word's first letter
// replaces that letter, so B and book give Book, while a and cat give acat. Bracketed text is left
// out, and the sentence ends at the first other double-byte character.
TEST(SampleSentences, TemplatesBecomeSentences) {
    struct Case {
        std::string template_text, word, out;
        int length;
    };
    const Case cases[] = {
        {"B\xA1\xAB is good (not bad) \xCA\xE9\xBA\xDC\xBA\xC3", "book", "Book is good ", 13},
        {"a\xA1\xAB or a\xA1\xAB", "cat", "acat or acat", 12},
        {"\xCA\xE9\xBA\xDC", "book", "", 0},
        {"x\xCA\xE9", "book", "x", 1},
        {"I [really] like \xA1\xAB.  \r\n", "tea", "I  like tea.", 12},
    };
    for (const Case& c : cases) {
        // Old content shows that the output is replaced even when the template yields nothing and
        // the length is 0.
        std::string out = "old";
        EXPECT_EQ(vcMakeSampleSentence(c.template_text, out, c.word), c.length) << c.template_text;
        EXPECT_EQ(out, c.out);
    }
}

// Positions count characters, not bytes: in the first text n, the dot and one double-byte
// character come before the bracket, so it opens at 3 though its byte offset is 4. The bracket
// holding a double-byte text ends the search there, which leaves out the later English one.
TEST(EnglishGlosses, OnlyPlainBracketsBeforeTheExamplesCount) {
    std::vector<EnglishGloss> glosses;
    EXPECT_EQ(vcFindEnglishMean("n.\xCA\xE9(a book)(\xC0\xFD)(an example)", glosses), 1);
    ASSERT_EQ(glosses.size(), 1u);
    EXPECT_EQ(glosses[0].open, 3);
    EXPECT_EQ(glosses[0].close, 10);
    EXPECT_EQ(vcFindEnglishMean("(short)(tiny)(\xCA\xE9 book)(long one)", glosses), 2);
    // The list is filled afresh by each call, so index 1 is the second gloss of this text. The
    // bracket with a double-byte character in it is not counted.
    EXPECT_EQ(glosses[1].open, 21);  // byte 22, after one double-byte character
    EXPECT_EQ(vcFindEnglishMean("no glosses", glosses), 0);
}

TEST(SentenceDrawing, DrawsInTheCurrentStyle) {
    platform::RecordingCanvas canvas;
    platform::TextStyle style;
    style.colour = platform::kRed;
    // Red is set on the canvas beforehand and expected back below, so the drawing call must not
    // choose a style of its own.
    canvas.set_current_style(style);
    EXPECT_GT(vcDisplayClozeSentence(canvas, "He ____ home.", 300, 80), 0);
    ASSERT_EQ(canvas.calls.size(), 1u);
    // The 300 and 80 passed in arrive unchanged, and the text starts at a fixed 16, 6.
    EXPECT_EQ(canvas.calls[0].rect, (platform::Rect{16, 6, 300, 80}));
    EXPECT_EQ(canvas.calls[0].layout, platform::kTextWordBreak | platform::kTextVerticalCentre);
    EXPECT_EQ(canvas.calls[0].style.colour, platform::kRed);
    std::int32_t right = 0, bottom = 0;
    vcDisplaySampleSentence(canvas, "abc", 10, 20, right, bottom);
    // The ends are handed back through the last two arguments: x plus three character widths, and
    // y plus one line height, so a caller can go on drawing from there.
    EXPECT_EQ(right, 10 + 3 * platform::RecordingCanvas::kDefaultAdvance);
    EXPECT_EQ(bottom, 20 + platform::RecordingCanvas::kDefaultLineHeight);
    EXPECT_EQ(canvas.drawn_texts().back(), "abc");
}

}  // namespace
}  // namespace caddock
