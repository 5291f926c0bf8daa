/*
 * Runs the whole build of an installation: it loads the words, enriches them, writes every file
 * into a folder beside the target and moves the result into place only when all of that has
 * worked. build_installation is the one sequence that ties the writers together; they share the
 * WordSource and the books chosen from it, and each gives its counts to the BuildSummary. A step
 * that fails before the move removes the unfinished folder and leaves the target as it was. The
 * settings are written last, after the move.
 */
#include "demo/installation.h"

#include <chrono>
#include <filesystem>
#include <set>
#include <system_error>

#include "demo/book_files.h"
#include "demo/books.h"
#include "demo/dictionaries.h"
#include "demo/card_files.h"
#include "demo/engine_files.h"
#include "demo/documents.h"
#include "demo/generated_files.h"
#include "demo/letter_sounds.h"
#include "demo/notes_database.h"
#include "demo/pictures.h"
#include "demo/pronunciations.h"
#include "demo/sentence_sounds.h"
#include "demo/source.h"
#include "demo/tones.h"
#include "demo/word_sounds.h"
#include "demo/wordnet_words.h"
#include "platform/files/files.h"
#include "platform/settings/settings.h"

namespace demo {
namespace {

namespace fs = std::filesystem;

// Chinese meanings spoken for the first words of the first book.
constexpr std::size_t kMeaningSounds = 200;

// Folders the programs expect even while they are empty.
constexpr const char* kFolders[] = {"bdclib", "dictlib", "fqdict", "snd", "SentenceSnd", "sound",
                                    "tmpfile", "usersnd", "system", "kalvointerface"};

bool write_catalogue(const fs::path& root, const std::string& text, std::string& error) {
    std::error_code code;
    if (!platform::replace_file_contents((root / "bookindex.txt").string(), text, code)) {
        error = "cannot write bookindex.txt: " + code.message();
        return false;
    }
    return true;
}

// Moves each top-level item of `built` into `target`; a replaced item goes to a
// trash folder inside `built`'s parent first and is removed at the end.
bool move_into_place(const fs::path& built, const fs::path& target, std::string& error) {
    std::error_code code;
    // With no target yet, one rename does everything. The build folder's path is the target's with
    // a suffix, so both normally share a parent and a rename need not copy data.
    if (!fs::exists(target, code)) {
        fs::rename(built, target, code);
        if (code) error = "cannot rename " + built.string() + " to " + target.string() + ": " + code.message();
        return !code;
    }
    const fs::path trash = target.string() + ".replaced";
    // Cleared first, because renaming a folder onto one that is not empty fails, and leftovers of
    // the same name would stop the moves below.
    fs::remove_all(trash, code);
    fs::create_directories(trash, code);
    std::set<fs::path> names;
    // The names are collected before anything moves: it is not defined whether a directory
    // iterator still sees entries renamed while it runs.
    for (const fs::directory_entry& item : fs::directory_iterator(built, code)) names.insert(item.path().filename());
    for (const fs::path& name : names) {
        // The old item has to go aside before the new one can take its name. Items go as a whole,
        // with nothing merged from an old folder into the new one; what the target holds under
        // other names stays untouched.
        if (fs::exists(target / name)) fs::rename(target / name, trash / name, code);
        if (!code) fs::rename(built / name, target / name, code);
        if (code) {
            // Nothing is moved back here: items already exchanged stay so, and the replaced ones
            // stay in the trash folder.
            error = "cannot move " + name.string() + " into " + target.string() + ": " + code.message();
            return false;
        }
    }
    fs::remove_all(trash, code);
    fs::remove_all(built, code);
    return true;
}

}  // namespace

std::string summary_line(const BuildSummary& s) {
    char seconds[32];
    // Formatted apart from the rest because std::to_string would give six decimals.
    std::snprintf(seconds, sizeof seconds, "%.1f", s.seconds);
    return "demo installation: " + std::to_string(s.books) + " books, " + std::to_string(s.book_words) +
           " book words, " + std::to_string(s.dictionary_words) + " dictionary words, " +
           std::to_string(s.expressions) + " expressions, " + std::to_string(s.list_words) + " words in the search lists, " +
           std::to_string(s.chinese_keys) + " Chinese-English keys, " + std::to_string(s.sounds) + " word sounds, " + std::to_string(s.meaning_sounds) + " meaning sounds, " +
           std::to_string(s.sentences) + " sentences (" + std::to_string(s.sentence_sounds) + " with sounds) for " +
           std::to_string(s.words_with_sentences) + " words, " + std::to_string(s.words_with_related) +
           " words with synonyms or antonyms, " + std::to_string(s.pron_alternatives) + " pronunciations cut to their first reading, " +
           std::to_string(s.pron_filled) + " filled, " +
           std::to_string(s.skipped) + " entries skipped, " + seconds + " s";
}

bool build_installation(const BuildOptions& options, BuildSummary& summary, std::string& error) {
    const auto started = std::chrono::steady_clock::now();
    const auto say = [&](const std::string& line) {
        if (options.progress) options.progress(line);
    };
    // Made absolute because this path also goes into the settings, where a relative one would
    // depend on the folder a program is started from.
    const fs::path target = fs::absolute(options.target);
    // A fixed name, so that the next build clears what an interrupted one left.
    const fs::path built = target.string() + ".building";
    std::error_code code;
    fs::remove_all(built, code);
    for (const char* folder : kFolders) fs::create_directories(built / folder, code);
    if (code) {
        error = "cannot create " + built.string() + ": " + code.message();
        return false;
    }
    // Uses an error code of its own, so a cleanup that fails does not hide the message of the step
    // that did. The steps below leave through this function until the move begins.
    const auto fail = [&](const std::string& message) {
        error = message;
        std::error_code ignored;
        fs::remove_all(built, ignored);
        return false;
    };

    WordSource source;
    std::string licence;
    // A fixture count above 0 wins over the CSV path, which is then not read; the licence text
    // stays empty.
    if (options.fixture_words > 0) {
        say("generating " + std::to_string(options.fixture_words) + " fixture words");
        source = fixture_source(options.fixture_words);
    } else {
        say("reading " + options.ecdict_csv);
        if (!load_ecdict(options.ecdict_csv, source, error)) return fail(error);
        licence = read_ecdict_licence(options.ecdict_csv);
    }
    const WordCounts& converted = source.converted;
    // Damaged lines are not part of `skipped`: they never became entries and are reported in their
    // own field.
    summary.skipped = converted.not_a_word + converted.no_meaning + converted.not_encodable;
    summary.damaged_lines = source.read.damaged_lines;
    summary.pron_incomplete = converted.pron_incomplete;
    summary.pron_alternatives = converted.pron_alternatives;
    say(std::to_string(source.read.entries) + " entries read, " + std::to_string(source.words.size()) + " words and " +
        std::to_string(source.expressions.size()) + " expressions kept; skipped: " +
        std::to_string(source.read.damaged_lines) + " damaged lines, " + std::to_string(converted.not_a_word) +
        " not plain words, " + std::to_string(converted.no_meaning) + " without a gloss, " +
        std::to_string(converted.not_encodable) + " outside GBK; " + std::to_string(converted.pron_incomplete) +
        " pronunciations with unmapped symbols");

    std::string wordnet_licence;
    // WordNet is optional, but a folder that is named and cannot be read ends the build. The
    // joining changes source.words, so it has to come before the books, sentences and dictionaries
    // are made from them.
    if (!options.wordnet.empty()) {
        say("reading WordNet from " + options.wordnet);
        WordNetData wordnet;
        if (!read_wordnet(options.wordnet, wordnet, error)) return fail(error);
        wordnet_licence = wordnet.licence;
        WordNetCounts joined;
        add_wordnet(source.words, wordnet, joined);
        summary.sentences = joined.sentences;
        summary.words_with_sentences = joined.words_with_sentences;
        summary.words_with_related = joined.words_with_related;
        say(std::to_string(wordnet.synsets) + " synsets with " + std::to_string(wordnet.examples) + " examples read; " +
            std::to_string(joined.sentences) + " sentences for " + std::to_string(joined.words_with_sentences) +
            " words (" + std::to_string(joined.sentences_not_found) + " examples without the word left out), " +
            std::to_string(joined.words_with_related) + " words with synonyms or antonyms");
    }
    // Generated words are left as they are. For the others the symbols left unmapped here are
    // added to those counted while loading, so the summary holds the sum of both.
    if (options.fixture_words == 0) {
        say("filling the pronunciations ECDICT leaves empty");
        int incomplete = 0;
        summary.pron_filled = fill_missing_pronunciations(source.words, incomplete);
        summary.pron_incomplete += incomplete;
        say(std::to_string(summary.pron_filled) + " filled, " + std::to_string(incomplete) +
            " of them with unmapped symbols");
    }

    say("choosing and writing the word books");
    // source.words must have had its last change by now: the books hold pointers to words, and the
    // later steps read both.
    const std::vector<ChosenBook> books = choose_books(standard_catalogue(), source.words);
    if (!write_catalogue(built, catalogue_text(standard_catalogue()), error) ||
        !write_book_files((built / "bdclib").string(), books, error))
        return fail(error);
    // A set, because several books can hold the same word and the summary counts it once.
    std::set<std::string> book_words;
    for (const ChosenBook& book : books)
        for (const DemoWord* word : book.words) book_words.insert(word->word);
    summary.books = static_cast<int>(books.size());
    summary.book_words = static_cast<int>(book_words.size());

    // Chosen here from the books and all words, but spoken only in write_sound_libraries below,
    // together with the words and meanings.
    const std::vector<SoundText> sentence_sounds = choose_sentence_sounds(books, source.words);

    say("writing the dictionaries");
    DictionaryCounts dictionaries;
    if (!write_dictionaries(built.string(), source, dictionaries, error)) return fail(error);
    summary.dictionary_words = dictionaries.words;
    summary.expressions = dictionaries.expressions;

    say("writing the dictionary engine's word lists and Chinese-English dictionary");
    EngineFileCounts engine;
    // A fixture build does not use source.words here: its engine words are generated again from
    // the count alone, with made-up glosses and every exam bit.
    if (!(options.fixture_words > 0
              ? write_engine_files_for_fixture(built.string(), options.fixture_words, engine, error)
              : write_engine_files_for_words(built.string(), source.words, engine, error)))
        return fail(error);
    summary.list_words = engine.spell_words;
    summary.chinese_keys = engine.chinese_keys;
    say(engine_summary(engine));

    SpeakOptions speaking;
    // A fixture build gets tones whatever tone_sounds says. The letter sounds below follow the
    // same flag.
    speaking.tones = options.tone_sounds || options.fixture_words > 0;
    speaking.self = options.self;
    speaking.workers = options.speakers;
    speaking.progress = say;
    SoundCounts sounds;
    if (!write_sound_libraries(built.string(), book_word_sounds(books), meaning_sounds(books, kMeaningSounds),
                               sentence_sounds, speaking, sounds, error))
        return fail(error);
    summary.sounds = sounds.words;
    summary.meaning_sounds = sounds.meanings;
    summary.sentence_sounds = sounds.sentences;
    // The shift divides by 1,048,576 and rounds down, so 5,000,000 bytes show as 4 MiB; the
    // seconds are rounded to the nearest, 12.6 to 13.
    if (sounds.sentences > 0)
        say(std::to_string(sounds.sentences) + " sentence sounds, " + std::to_string(sounds.sentence_bytes >> 20) +
            " MiB, spoken in " + std::to_string(static_cast<int>(sounds.sentence_seconds + 0.5)) + " s");

    say("writing the interface sounds, pictures, skin, fonts and texts");
    summary.interface_sounds = write_interface_sounds((built / "sound").string(), error);
    // Only a negative number means failure for this and the other writers that return a count; 0
    // is a valid result.
    if (summary.interface_sounds < 0) return fail(error);
    // Follow-reading records over a copy of this template, in its format.
    if (!write_mono_wav((built / "md22k16bit.wav").string(), {})) return fail("cannot write md22k16bit.wav");
    // The word-list audio spells words with the letters of "spellsnd".
    summary.letter_sounds = write_letter_sounds((built / "spellsnd").string(), speaking.tones, error);
    if (summary.letter_sounds < 0) return fail(error);
    // Browsing spells words with the same letters from "sound".
    summary.browse_letter_sounds = copy_letter_sounds((built / "spellsnd").string(), (built / "sound").string(), error);
    if (summary.browse_letter_sounds < 0) return fail(error);
    if (write_pictures(built.string(), error) < 0) return fail(error);
    // Without a skin folder the build goes on and skin_pictures is not set; the same holds for the
    // fonts, which are left out when no folder is named.
    if (!options.skin.empty()) {
        summary.skin_pictures = copy_default_skin(options.skin, built.string(), error);
        if (summary.skin_pictures < 0) return fail(error);
    }
    if (!options.fonts.empty() && !copy_phonetic_fonts(options.fonts, built.string(), error)) return fail(error);
    DocumentCounts documents;
    if (!write_documents(built.string(), licence, documents, error, wordnet_licence)) return fail(error);
    if (!write_card_files(built.string(), books, error)) return fail(error);
    if (!write_notes_database(built.string(), error)) return fail(error);

    // Taken before the stamp is written, because summary_line puts the time into it. It is taken
    // again at the end, so the caller's figure also covers the move.
    summary.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // The stamp is the last file written into the build folder, so a folder that holds it has been
    // through every writing step above.
    if (!platform::replace_file_contents((built / kStampFile).string(), summary_line(summary) + "\n", code))
        return fail("cannot write the stamp file: " + code.message());

    say("moving the installation into " + target.string());
    // Returns without `fail`, which would delete the build folder: after a move that stopped
    // halfway it still holds the items not yet moved. The next build clears it.
    if (!move_into_place(built, target, error)) return false;
    // The installation paths, which no program of the suite writes, as the
    // programs read them: ending with a path separator. The card program is
    // installed in the same folder ("fqdict", "fqinterface").
    for (const char* application : {"kalvo7", "Ferranquist"})
        if (!platform::settings::save(application, "User", "InstallPath", target.string() + "/"))
            return fail("cannot save the installation path in the settings");
    summary.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return true;
}

// Sets only the target, the word count and the skin; the other options keep their defaults. The
// summary is dropped, so the caller learns no more than success or the error text.
bool build_fixture_installation(const std::string& target, int words, const std::string& skin, std::string& error) {
    BuildOptions options;
    options.target = target;
    options.fixture_words = words;
    options.skin = skin;
    BuildSummary summary;
    return build_installation(options, summary, error);
}

}  // namespace demo
