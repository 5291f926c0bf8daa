/*
 * Builds the three sound libraries, for words, meanings and sentences, from lists of texts.
 * write_sound_libraries takes the lists in turn: sounds_for gets a WAV image for each text, and
 * write_library stores those that are not empty under the texts' keys. Real speech comes from
 * worker processes that run run_speak_worker and leave numbered WAV files in a shared work folder,
 * which speak_all reads back in text order. A text's position is thus the only link between it and
 * its sound, so texts and sounds must stay parallel until the library is written.
 */
#include "demo/word_sounds.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

#include "common/soundlib_writer/sound_library_writer.h"
#include "demo/tones.h"
#include "platform/files/files.h"
#include "platform/paths/paths.h"
#include "platform/process/process.h"
#include "platform/speech/speech.h"

namespace demo {
namespace {

namespace fs = std::filesystem;

constexpr const char* kWordIndex = "kalvonewsnd.idx";
constexpr const char* kWordData = "kalvonewsnd.snd";
constexpr const char* kMeaningIndex = "kalvocsnd.idx";
constexpr const char* kMeaningData = "kalvocsnd.snd";
constexpr const char* kSentenceIndex = "kalvo7ssnd.idx";
constexpr const char* kSentenceData = "kalvo7ssnd.snd";

// espeak-ng pads every text with silence; a word library holds thousands.
void trim_silence(std::vector<std::int16_t>& samples) {
    // 300 is just under 1% of full scale, so faint noise still counts as silence.
    const auto loud = [](std::int16_t s) { return std::abs(int(s)) > 300; };
    const auto first = std::find_if(samples.begin(), samples.end(), loud);
    if (first == samples.end()) {
        samples.clear();
        return;
    }
    // base() of the reverse iterator points one past the last loud sample, which makes it a ready
    // end for the range.
    const auto last = std::find_if(samples.rbegin(), samples.rend(), loud).base();
    const std::ptrdiff_t margin = platform::kSpeechSampleRate / 50;  // 20 ms either side
    // The distances are compared before the iterators move, since stepping beyond either end of
    // the vector is undefined.
    const auto from = first - samples.begin() > margin ? first - margin : samples.begin();
    const auto to = samples.end() - last > margin ? last + margin : samples.end();
    // from and to point into samples itself, so the range is copied to a new vector before it
    // replaces the old one.
    samples = std::vector<std::int16_t>(from, to);
}

// Words keep their sense at half espeak-ng's rate, in half the space: 15,000
// words take some 180 MB instead of 360 MB.
constexpr int kStoredRate = platform::kSpeechSampleRate / 2;

// Each stored sample is the mean of two neighbours, which softens high tones the lower rate cannot
// hold. An odd last sample is dropped: 5 samples become 2.
std::vector<std::int16_t> halve_rate(const std::vector<std::int16_t>& samples) {
    std::vector<std::int16_t> halved(samples.size() / 2);
    for (std::size_t i = 0; i < halved.size(); ++i)
        halved[i] = static_cast<std::int16_t>((int(samples[2 * i]) + int(samples[2 * i + 1])) / 2);
    return halved;
}

std::vector<std::uint8_t> wav_bytes(const std::vector<std::int16_t>& samples) {
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(samples.data()),
                                              samples.size() * sizeof(std::int16_t));
    return soundlib_writer::wav_file_bytes(platform::make_pcm_format(platform::kSpeechSampleRate, 16, 1), bytes);
}

// A different pitch for each text, so that fixture sounds are told apart.
std::vector<std::uint8_t> fixture_tone(std::size_t number) {
    // Runs from 300 Hz for text 0 to 1060 Hz for text 19, then repeats, so texts 0 and 20 sound
    // alike.
    const double hz = 300 + 40 * double(number % 20);
    return wav_bytes(tone(hz, hz, 120, 0.3));
}

// A file that cannot be opened gives an empty vector, which write_library takes as the sign of an
// unspoken text.
std::vector<std::uint8_t> read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Speaks the texts in worker processes; entry i of the result is the WAV file
// of text i, empty when nothing could be spoken.
bool speak_all(const std::vector<SoundText>& texts, const char* voice, const SpeakOptions& options,
               const fs::path& work, std::vector<std::vector<std::uint8_t>>& spoken, std::string& error) {
    // No more workers than texts, but at least one: an empty list of texts still starts a single
    // worker, which finds nothing to do and succeeds.
    const int workers = std::max(1, std::min<int>(options.workers, static_cast<int>(texts.size())));
    std::error_code code;
    fs::create_directories(work, code);
    std::vector<std::string> lists;
    for (int w = 0; w < workers; ++w) {
        std::string list;
        // Texts are dealt out in turn: with 5 texts and 2 workers, the first list holds 0, 2 and
        // 4, the second 1 and 3. The number before the tab names the WAV file. A text must hold no
        // line break, as the worker reads one text per line.
        for (std::size_t i = w; i < texts.size(); i += workers) list += std::to_string(i) + "\t" + texts[i].text + "\n";
        lists.push_back((work / ("list" + std::to_string(w) + ".txt")).string());
        if (!platform::replace_file_contents(lists.back(), list, code)) {
            error = "cannot write " + lists.back();
            return false;
        }
    }
    std::atomic<int> finished = 0, failed = 0;
    std::vector<std::thread> threads;
    for (const std::string& list : lists)
        threads.emplace_back([&, list] {
            // The arguments after --speak are those of run_speak_worker, in its order. The thread
            // only waits for its process; the counters it shares with this function are atomic.
            if (platform::run_and_wait(options.self, {"--speak", list, work.string(), voice}) != 0) ++failed;
            ++finished;
        });
    // The WAV files in the work folder are the only sign of progress the workers give, so they are
    // counted every two seconds. The callback runs on the calling thread, not on the waiting ones.
    while (finished < workers) {
        std::this_thread::sleep_for(std::chrono::seconds(2));
        if (options.progress && finished < workers) {
            std::size_t done = 0;
            for (const fs::directory_entry& item : fs::directory_iterator(work, code))
                done += item.path().extension() == ".wav";
            options.progress("spoken " + std::to_string(done) + " of " + std::to_string(texts.size()));
        }
    }
    for (std::thread& thread : threads) thread.join();
    if (failed > 0) {
        error = std::to_string(failed) + " speaking workers failed (is espeak-ng installed?)";
        return false;
    }
    spoken.clear();
    for (std::size_t i = 0; i < texts.size(); ++i) spoken.push_back(read_bytes(work / (std::to_string(i) + ".wav")));
    // The next batch uses the same folder and numbers its files from 0 again; a file left here
    // could pass for the sound of one of its texts.
    fs::remove_all(work, code);
    return true;
}

// written is set afresh, while unspoken is added to, so one counter can gather the gaps of several
// libraries.
bool write_library(const fs::path& folder, const char* index, const char* data, bool sentences,
                   const std::vector<SoundText>& texts, const std::vector<std::vector<std::uint8_t>>& sounds,
                   int& written, int& unspoken, std::string& error) {
    soundlib_writer::SoundLibrary library;
    library.folder = folder.string();
    library.index_name = index;
    library.data_name = data;
    library.sentence_library = sentences;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (sounds[i].empty()) {
            ++unspoken;
            continue;
        }
        library.entries.push_back({texts[i].key, sounds[i], soundlib_writer::EntryKind::Wav});
    }
    written = static_cast<int>(library.entries.size());
    return soundlib_writer::write_sound_library(library, error);
}

// With options.tones no process is started and no text is left unspoken; the pitch depends only on
// the text's position, so the same list gives the same sounds.
bool sounds_for(const std::vector<SoundText>& texts, const char* voice, const SpeakOptions& options,
                const fs::path& work, std::vector<std::vector<std::uint8_t>>& sounds, std::string& error) {
    if (!options.tones) return speak_all(texts, voice, options, work, sounds, error);
    sounds.clear();
    for (std::size_t i = 0; i < texts.size(); ++i) sounds.push_back(fixture_tone(i));
    return true;
}

}  // namespace

// One sound per word regardless of case: emplace keeps the spelling met first, so "March" in an
// early book wins over "march" in a later one. The result is in the order of the lower-case forms.
std::vector<SoundText> book_word_sounds(const std::vector<ChosenBook>& books) {
    std::map<std::string, std::string> by_folded;
    for (const ChosenBook& book : books)
        for (const DemoWord* word : book.words) by_folded.emplace(platform::ascii_lower(word->word), word->word);
    std::vector<SoundText> sounds;
    for (const auto& [folded, word] : by_folded) sounds.push_back({word, word});
    return sounds;
}

// Takes up to count words of the first book only, with the English word as key and its first
// meaning as the spoken text. Each word visited must have at least one meaning. Words whose text
// comes out empty do not use up the count.
std::vector<SoundText> meaning_sounds(const std::vector<ChosenBook>& books, std::size_t count) {
    std::vector<SoundText> sounds;
    if (books.empty()) return sounds;
    for (const DemoWord* word : books.front().words) {
        if (sounds.size() == count) break;
        std::string gloss = word->meanings.front();
        // "n. 放弃；..." speaks as "放弃"
        const std::size_t label = gloss.find(". ");
        // Only a ". " near the start is taken as a label: in "adj. " it stands at 3, and 5
        // characters go. A later one belongs to the meaning and stays.
        if (label != std::string::npos && label < 6) gloss.erase(0, label + 2);
        const std::size_t end = gloss.find("\xA3\xBB");  // ；
        if (end != std::string::npos) gloss.resize(end);
        if (!gloss.empty()) sounds.push_back({word->word, gloss});
    }
    return sounds;
}

// The order is words, meanings, sentences, and the first failure ends the run with the libraries
// before it already written. counts.unspoken is only added to, so the caller should pass it in as
// zero.
bool write_sound_libraries(const std::string& folder, const std::vector<SoundText>& words,
                           const std::vector<SoundText>& meanings, const std::vector<SoundText>& sentences,
                           const SpeakOptions& options, SoundCounts& counts, std::string& error) {
    const fs::path root(folder);
    std::vector<std::vector<std::uint8_t>> sounds;
    if (options.progress) options.progress("speaking " + std::to_string(words.size()) + " words");
    if (!sounds_for(words, kEnglishVoice, options, root / "speaking", sounds, error) ||
        !write_library(root / "snd", kWordIndex, kWordData, false, words, sounds, counts.words, counts.unspoken,
                       error))
        return false;
    if (options.progress) options.progress("speaking " + std::to_string(meanings.size()) + " meanings");
    if (!sounds_for(meanings, kChineseVoice, options, root / "speaking", sounds, error) ||
        !write_library(root / "snd", kMeaningIndex, kMeaningData, false, meanings, sounds, counts.meanings,
                       counts.unspoken, error))
        return false;
    if (options.progress) options.progress("speaking " + std::to_string(sentences.size()) + " sentences");
    const auto started = std::chrono::steady_clock::now();
    if (!sounds_for(sentences, kEnglishVoice, options, root / "speaking", sounds, error) ||
        !write_library(root / "SentenceSnd", kSentenceIndex, kSentenceData, true, sentences, sounds,
                       counts.sentences, counts.unspoken, error))
        return false;
    // Covers both speaking the sentences and writing their library.
    counts.sentence_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::error_code code;
    counts.sentence_bytes = fs::file_size(root / "SentenceSnd" / kSentenceData, code);
    // On failure file_size returns the largest possible value, which must not reach the counts.
    if (code) counts.sentence_bytes = 0;
    return true;
}

// Returns 0 on success, 1 when the list cannot be read or a WAV file cannot be written, and 2 when
// there were texts but none was spoken. speak_all treats anything but 0 as a failed worker.
int run_speak_worker(const std::string& list, const std::string& output, const std::string& voice) {
    std::ifstream in(list, std::ios::binary);
    if (!in) return 1;
    std::string line;
    int texts = 0, spoken = 0;
    while (std::getline(in, line)) {
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos) continue;
        ++texts;
        std::vector<std::int16_t> samples;
        // A text espeak-ng cannot speak is left out of the library, not fatal.
        if (!platform::synthesize_speech(line.substr(tab + 1), voice, 0, samples)) continue;
        // Trimming comes before halving because its 20 ms margin is counted at the full speech
        // rate. A text that yields only silence ends up empty, gets no file and is later counted
        // as unspoken.
        trim_silence(samples);
        if (samples.empty()) continue;
        if (!write_mono_wav(output + "/" + line.substr(0, tab) + ".wav", halve_rate(samples), kStoredRate)) return 1;
        ++spoken;
    }
    // Nothing spoken at all means espeak-ng or its voice is missing.
    return texts > 0 && spoken == 0 ? 2 : 0;
}

}  // namespace demo
