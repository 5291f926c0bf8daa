// The word-list makers; see word_list_audio.h.
//
// A recording is converted chunk by chunk: 8 196 bytes are read, 8 192 of them
// converted and the last 4 read again with the next chunk, so that the rate
// step always sees the frame after the chunk (a short last chunk gets 4 bytes of
// silence instead). 8-bit samples become 16-bit, mono becomes stereo for the CD
// format, and the rate is raised two- or fourfold by linear interpolation.
#include "learning-data/ferranquist/word_list_audio.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "common/files/file_ops.h"
#include "common/mp3/mp3_encode.h"
#include "common/text/strings.h"
#include "common/wave/wave_convert.h"
#include "common/wave/wave_file.h"
#include "learning-data/caddock/records/file_names.h"
#include "platform/audio/wav.h"
#include "platform/files/files.h"
#include "platform/paths/paths.h"

namespace ferranquist {
namespace {

// Turns a word list and two sound libraries into WAV or MP3 files. For each listed word the
// look-up copies its recordings into temporary WAVs with fixed names, which Recording opens and
// OutputWave converts and appends, with pauses, to the current output. The next look-up reuses
// those names, so a word must be recorded before the following one is looked up. The numbered
// makers share one loop that puts several words into a file; the by-word maker opens a file per
// word and tags it. An output must be finished before it is encoded, and its WAV is deleted only
// after the encoding succeeds.
struct OutputFormat {
    int rate = 0;
    int channels = 0;
    int kbit_per_second = 0;  // of its MP3 encoding
    int bytes_per_second() const { return rate * channels * 2; }
    // Bytes of one 16-bit frame: 4 for the CD format and 2 for the MP3 format.
    int block() const { return channels * 2; }
    platform::WavPcmFormat wav_format() const {
        return platform::make_pcm_format(std::uint32_t(rate), 16, std::uint16_t(channels));
    }
};

constexpr OutputFormat kCdFormat{44100, 2, 128};
constexpr OutputFormat kMp3Format{22050, 1, 96};

constexpr std::size_t kChunkBytes = 8192;
// Four bytes are one frame of the widest accepted input, 16-bit stereo, and four frames of the
// narrowest, 8-bit mono. A smaller value would leave stereo without a complete frame to
// interpolate towards.
constexpr std::size_t kLookAheadBytes = 4;
// Fixed, unlike the other two pauses, which the caller sets.
constexpr int kPauseAfterReadingMs = 400;
constexpr int kProgressStep = 5;
constexpr std::size_t kId3TitleBytes = 30;
// One byte less than the field, so that a zero byte follows even the longest title.
constexpr std::size_t kId3TitleTaken = 29;
constexpr std::size_t kId3TagBytes = 128;

// Base names without an extension; the look-up gets them as they are, and temporary_wav adds
// ".wav" for reading.
constexpr std::string_view kEnglishBase = "tmprecefile";
constexpr std::string_view kChineseBase = "tmpreccfile";
constexpr std::string_view kLetterFolder = "spellsnd\\";
constexpr std::string_view kBlankLetter = "blank.wav";
constexpr std::string_view kStatusPrefix = "\xD5\xFD\xD4\xDA\xC9\xFA\xB3\xC9\xA3\xBA";  // "正在生成："
constexpr platform::Rect kStatusRect{-20, -20, 300, 20};

// The makers fill this by position, so the order of the fields must match their initializer lists.
struct Modes {
    int pause_inside_ms = 0;
    int pause_between_ms = 0;
    int readings = 0;
    int chinese = 0;
    int spelling = 0;

    // A mode equal to the number of readings spells the word after each of them. Mode 1 with more
    // readings picks the second-to-last: with three readings that is k = 1, so one more reading
    // follows the spelling. Mode 2 with three readings matches nothing.
    bool spelling_after(int k) const {
        return spelling == readings || (readings >= 2 && spelling == 1 && k == readings - 2);
    }
    // Differs from the spelling rule in its single case: mode 1 takes the last reading, k = 2 of
    // three, so the meaning closes the word.
    bool chinese_after(int k) const {
        return chinese == readings || (readings > 1 && chinese == 1 && k == readings - 1);
    }
};

bool is_ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
// Plain char may be signed, in which case bytes from 0x80 up would be negative and the comparison
// would fail without the cast.
bool is_lead_byte(char c) { return static_cast<unsigned char>(c) >= 0x80; }

// The letter sounds that spell the word, in order.
std::vector<std::string> letter_sound_paths(std::string_view word) {
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const char c = word[i];
        std::string name;
        if (is_ascii_letter(c)) {
            // The last position of the word has a sound of its own: "ok" gives o1.wav and k2.wav.
            // In "ok!" the k is no longer last, which gives o1.wav, k1.wav and blank.wav. The
            // letter's case passes into the file name unchanged.
            name = std::string(1, c) + (i + 1 == word.size() ? "2.wav" : "1.wav");
        } else {
            name = std::string(kBlankLetter);
            if (is_lead_byte(c)) ++i;  // one double-byte character, one blank
        }
        paths.push_back(platform::resolve_path(std::string(kLetterFolder) + name));
    }
    return paths;
}

// The word list's lines, each cut of trailing blanks, tabs, CRs and LFs.
class WordList {
public:
    bool open(std::string_view suite_path) {
        std::error_code error;
        const std::string path = platform::resolve_path(suite_path);
        return !path.empty() && platform::is_regular_file(path) && platform::read_file_contents(path, bytes_, error);
    }
    // Nothing is returned once the text is used up, while a blank line comes back as an empty
    // string and counts as a line. A line feed at the very end does not produce a further line.
    std::optional<std::string> next_line() {
        if (at_ >= bytes_.size()) return std::nullopt;
        std::size_t end = bytes_.find('\n', at_);
        if (end == std::string::npos) end = bytes_.size();
        std::string line = bytes_.substr(at_, end - at_);
        // Without a final line feed this goes one past the size, which is why the check above uses
        // >= and not ==.
        at_ = end + 1;
        brambix::StrongRtrim(line);
        return line;
    }

private:
    std::string bytes_;
    std::size_t at_ = 0;
};

// A recording opened for reading, in a format the conversion handles.
class Recording {
public:
    Recording(const std::string& posix_path, const OutputFormat& output) {
        brambix::InitWaveFileObj(wave_, 0, 16, 1, posix_path);
        // The order matters: the format is known only after the file has been opened, so
        // convertible has to come last.
        open_ = !posix_path.empty() && brambix::OpenWaveFileToRead(wave_) == 1 && convertible(output);
        if (!open_) brambix::CloseWaveFile(wave_);
    }
    ~Recording() { brambix::CloseWaveFile(wave_); }
    // The destructor closes the file, so a copy would close it a second time while the first
    // object still used it.
    Recording(const Recording&) = delete;
    Recording& operator=(const Recording&) = delete;

    bool is_open() const { return open_; }
    brambix::WaveFileObj& wave() { return wave_; }

private:
    // 8 or 16 bits; the CD format takes one or two channels at 11 025, 22 050 or
    // 44 100 Hz, the MP3 formats one channel at 11 025 or 22 050 Hz.
    bool convertible(const OutputFormat& output) const {
        const auto& f = wave_.format;
        if (f.bits_per_sample != 8 && f.bits_per_sample != 16) return false;
        if (f.channels < 1 || int(f.channels) > output.channels) return false;
        const std::uint32_t rate = f.samples_per_sec;
        // Multiplying the input rate avoids a rounded division. An output of 44 100 Hz accepts 44
        // 100, 22 050 and 11 025, and one of 22 050 Hz accepts 22 050 and 11 025, as no whole
        // number times 4 gives 22 050. These lead to the factors 1, 2 and 4 in append.
        return rate == std::uint32_t(output.rate) || rate * 2 == std::uint32_t(output.rate) ||
               rate * 4 == std::uint32_t(output.rate);
    }

    brambix::WaveFileObj wave_;
    bool open_ = false;
};

// The output WAV being written, with the level the pauses hold.
class OutputWave {
public:
    explicit OutputWave(const OutputFormat& format) : format_(format) {}

    bool create(const std::string& posix_path) {
        // The write failure of an earlier file is forgotten here, but hold_ is kept, so the pause
        // level passes from one file to the next.
        failed_ = false;
        return !posix_path.empty() && writer_.open(posix_path, format_.wav_format());
    }
    bool is_open() const { return writer_.is_open(); }
    // Completes the file; false when a write or the completion failed.
    bool finish() { return writer_.finish() && !failed_; }
    void abandon() { writer_.abandon(); }
    const OutputFormat& format() const { return format_; }

    // Appends the recording, converted, from its first sample.
    void append(Recording& recording) {
        brambix::WaveFileObj& wave = recording.wave();
        // The same recording is appended once per reading, so it has to be wound back each time;
        // otherwise the second reading would start at the end.
        if (brambix::SeekWaveFileByByte(wave, 0) < 0) return;
        const int in_channels = wave.format.channels;
        const int in_block = in_channels * (wave.format.bits_per_sample / 8);  // not the header's own claim
        // Divides without a remainder because convertible has admitted only rates that fit.
        const int factor = format_.rate / int(wave.format.samples_per_sec);
        const std::size_t look_ahead_frames = kLookAheadBytes / std::size_t(in_block);
        std::vector<std::uint8_t> chunk(kChunkBytes + kLookAheadBytes), wide, stereo, out;
        while (true) {
            const std::int32_t n = brambix::ReadFromWaveFile(wave, chunk);
            if (n <= 0) break;
            std::size_t convert_bytes = kChunkBytes;
            if (std::size_t(n) == chunk.size()) {
                // Goes back over the look-ahead so that the next read starts with it. These bytes
                // served here only as neighbours, and without the step back four bytes would be
                // lost at each chunk.
                brambix::BetterSeekWaveFileByBytes(wave, -std::int32_t(kLookAheadBytes), 1);
            } else {
                convert_bytes = std::size_t(n);
                const std::uint8_t silence = wave.format.bits_per_sample == 8 ? 128 : 0;
                std::fill(chunk.begin() + n, chunk.begin() + n + kLookAheadBytes, silence);
            }
            // Rounds down, so an incomplete frame at the end of the data is not converted.
            const std::size_t frames = convert_bytes / std::size_t(in_block);
            const std::size_t with_look_ahead = frames + look_ahead_frames;

            // 16-bit samples.
            std::span<const std::uint8_t> samples(chunk.data(), with_look_ahead * std::size_t(in_block));
            // Widening comes first because the channel and rate steps below are called for 16-bit
            // samples. The look-ahead goes through both conversions too, since the rate step needs
            // it in the same form.
            if (wave.format.bits_per_sample == 8) {
                wide.assign(samples.size() * 2, 0);
                brambix::WaveBuf8To16(samples, wide, std::int32_t(samples.size()));
                samples = wide;
            }
            // The output's channels.
            if (in_channels == 1 && format_.channels == 2) {
                stereo.assign(samples.size() * 2, 0);
                brambix::WaveBufMonoToStero(16, samples, stereo, std::int32_t(with_look_ahead));
                samples = stereo;
            }
            // The output's rate.
            const std::size_t out_bytes = frames * std::size_t(factor * format_.block());
            if (factor > 1) {
                out.assign(out_bytes, 0);
                brambix::WaveBufAmplifyBitrate(16, format_.channels, factor, samples, out, std::int32_t(frames));
                samples = out;
            }
            // When the rate is unchanged, samples still includes the look-ahead; cutting it off
            // here keeps it from being written twice.
            write(samples.first(out_bytes));
            // The last byte is the high byte of the last sample. Read as signed, 0x48 is 72 and
            // gives a level of 18, and 0xF0 is -16 and gives -4. A chunk without output leaves the
            // level as it was.
            if (out_bytes > 0) hold_ = static_cast<std::int16_t>(static_cast<std::int8_t>(samples[out_bytes - 1]) / 4);
        }
    }

    // Rate x milliseconds / 1000 frames of the hold level.
    void pause(int milliseconds) {
        if (milliseconds <= 0) return;
        // Computed in 64 bits because 44 100 times 60 000 ms already exceeds a 32-bit int. The
        // division drops fractions: 1 ms at 22 050 Hz is 22 frames.
        std::int64_t frames = std::int64_t(format_.rate) * milliseconds / 1000;
        // The unsigned form lets a negative level be split into its two bytes, low byte first as
        // WAV data requires.
        const auto value = static_cast<std::uint16_t>(hold_);
        std::vector<std::uint8_t> block;
        for (int c = 0; c < format_.channels; ++c) {
            block.push_back(std::uint8_t(value & 0xFF));
            block.push_back(std::uint8_t(value >> 8));
        }
        constexpr std::int64_t kFramesAtOnce = 4096;
        std::vector<std::uint8_t> run;
        // Builds the repeated run once, at most 4 096 frames long. A pause of 400 ms in the CD
        // format is 17 640 frames, written as four full runs and a rest of 1 256.
        for (std::int64_t i = 0; i < std::min(frames, kFramesAtOnce); ++i) run.insert(run.end(), block.begin(), block.end());
        while (frames > 0) {
            const std::int64_t now = std::min(frames, kFramesAtOnce);
            write(std::span<const std::uint8_t>(run).first(std::size_t(now) * block.size()));
            frames -= now;
        }
    }

private:
    void write(std::span<const std::uint8_t> bytes) {
        // A failure is only noted, so that append and pause need no result; finish reports it for
        // the whole file.
        if (!bytes.empty() && writer_.write(bytes) != long(bytes.size())) failed_ = true;
    }

    OutputFormat format_;
    platform::WavStreamWriter writer_;
    // Zero until a recording has been appended, so a pause before that would be plain silence.
    std::int16_t hold_ = 0;
    bool failed_ = false;
};

// The word's recordings copied out of the libraries into the temporary sound files.
struct WordSounds {
    bool english = false;
    bool chinese = false;
};

WordSounds look_up(SoundIndexHandle& english, SoundIndexHandle& chinese, const std::string& word,
                   const Modes& modes) {
    WordSounds found;
    found.english = vcFindWordSndFile(english, word, kEnglishBase, 1) == 1;
    // The Chinese library is searched only when the word will be recorded and a meaning is wanted.
    // The flag stays false otherwise, which keeps a temporary file left by an earlier word from
    // being used.
    if (found.english && modes.chinese != 0) found.chinese = vcFindWordSndFile(chinese, word, kChineseBase, 1) == 1;
    return found;
}

std::string temporary_wav(std::string_view base) { return platform::resolve_path(std::string(base) + ".wav"); }

// Records the word into the output; false (nothing written) when its English
// recording cannot be opened.
bool record_word(OutputWave& output, const std::string& word, const WordSounds& sounds, const Modes& modes) {
    // Opened before anything is written, so that a false result leaves the output as it was.
    Recording english(temporary_wav(kEnglishBase), output.format());
    if (!english.is_open()) return false;
    std::optional<Recording> chinese;
    if (sounds.chinese) chinese.emplace(temporary_wav(kChineseBase), output.format());
    // A Chinese recording that cannot be opened is treated like a missing one: the word is still
    // recorded, without its meaning.
    const bool has_chinese = chinese && chinese->is_open();
    for (int k = 0; k < modes.readings; ++k) {
        output.append(english);
        output.pause(kPauseAfterReadingMs);
        // The spelling comes before the meaning when both follow the same reading, and after the
        // fixed pause.
        if (modes.spelling_after(k)) {
            for (const std::string& letter_path : letter_sound_paths(word)) {
                Recording letter(letter_path, output.format());
                // The first letter sound that cannot be opened ends this spelling, while the
                // letters already appended stay in the output.
                if (!letter.is_open()) break;
                output.append(letter);
            }
        }
        if (has_chinese && modes.chinese_after(k)) {
            output.pause(modes.pause_inside_ms);
            output.append(*chinese);
        }
    }
    // Written after the last word of a file too, so each recorded word ends with the same pause.
    output.pause(modes.pause_between_ms);
    return true;
}

void show_status(platform::Canvas* canvas, std::string_view file_name) {
    if (canvas == nullptr) return;
    platform::TextStyle style = canvas->current_style();
    canvas->fill_rect(kStatusRect, style.background.value_or(platform::kWhite));
    // The area has just been filled, so the text is drawn without a background colour of its own.
    style.background.reset();
    canvas->draw_text({0, 0}, std::string(kStatusPrefix) + std::string(file_name), style);
}

// After each recorded word: the share of the words handled, when a multiple of 5.
void report_progress(const platform::ProgressBar& progress, int handled, int word_count) {
    // The division drops fractions, and values that are no multiple of 5 are not shown: with three
    // words the shares are 33, 66 and 100, so only 100 appears. The count cannot be zero, because
    // the callers' loops would not have run.
    const int percent = int(std::int64_t(handled) * 100 / word_count);
    if (percent % kProgressStep == 0) progress.set_position(percent);
}

std::string with_extension(std::string_view wav_path, std::string_view extension) {
    std::string path(wav_path);
    // Removes four bytes without looking at them, so the caller must pass a name that ends in a
    // three-letter extension such as ".wav".
    if (path.size() >= 4) path.resize(path.size() - 4);
    return path + std::string(extension);
}

// The finished WAV encoded to the same name with ".mp3", the WAV then deleted;
// false when the encoding failed (the WAV stays).
bool encode_and_delete(const std::string& wav_suite_path, const OutputFormat& format,
                       const platform::ProgressBar& progress) {
    const std::string mp3 = with_extension(wav_suite_path, ".mp3");
    // The encoder takes the WAV by its POSIX path.
    const std::string wav = platform::resolve_path(wav_suite_path);
    if (brambix::vcEncodeWavToMp3ShowProgress(wav, mp3, format.kbit_per_second, progress) != 1)
        return false;
    brambix::vcDeleteFile(wav_suite_path);
    return true;
}

std::string numbered_name(std::string_view prefix, int number) {
    std::array<char, 16> digits{};
    // Three digits are a minimum: 7 becomes "007", while 1000 keeps its four digits. The 16 bytes
    // hold any 32-bit int with its sign and terminator.
    std::snprintf(digits.data(), digits.size(), "%03d", number);
    return std::string(prefix) + digits.data() + ".wav";
}

// The numbered makers.
int make_numbered_files(SoundIndexHandle& english, SoundIndexHandle& chinese, std::string_view word_list,
                        std::string_view prefix, int word_count, int words_per_file, const Modes& modes,
                        const OutputFormat& format, bool encode, bool meaning_lines, int first_number,
                        const platform::ProgressBar& progress, platform::Canvas* canvas) {
    if (progress) progress.set_range(0, 100);
    WordList list;
    if (!list.open(word_list)) return -1;
    // Also keeps the remainder below from dividing by zero: the loop runs only when word_count is
    // positive, and then so is this value.
    if (words_per_file <= 0) words_per_file = word_count;  // all in one file

    OutputWave output(format);
    std::string output_name;  // the open file's suite path
    int number = first_number;
    int recorded = 0;
    // Completes the open file (encoded when asked); false when that failed.
    auto close_output = [&]() {
        // The first word arrives here with no file open yet, which counts as success.
        if (!output.is_open()) return true;
        if (!output.finish()) return false;
        return !encode || encode_and_delete(output_name, format, progress);
    };

    for (int i = 0; i < word_count; ++i) {
        std::optional<std::string> word = list.next_line();
        if (!word) break;
        // The meaning line is read and dropped; without this it would be taken for the next word.
        if (meaning_lines) list.next_line();
        // Counts positions in the list, not recorded words. With two words per file, an unknown
        // third word still opens the second file and takes one of its places.
        if (i % words_per_file == 0) {
            // Must come before output_name changes, since the encoding of the finished file still
            // uses the old name.
            if (!close_output()) return -1;
            output_name = numbered_name(prefix, number++);
            show_status(canvas, output_name);
            if (!output.create(platform::resolve_path(output_name))) return -1;
        }
        const WordSounds sounds = look_up(english, chinese, *word, modes);
        // A word without a usable recording is passed over without an error; it is not counted and
        // reports no progress.
        if (!sounds.english || !record_word(output, *word, sounds, modes)) continue;
        ++recorded;
        report_progress(progress, i + 1, word_count);
    }
    // The loop closes a file only when the next one begins, so the last one is completed here.
    if (!close_output()) return -1;
    return recorded;
}

// The MP3 with an ID3 version 1 tag appended: "TAG", the title, zeros.
bool append_id3v1_title(const std::string& mp3_posix_path, std::string_view title) {
    std::string bytes;
    std::error_code error;
    if (!platform::read_file_contents(mp3_posix_path, bytes, error)) return false;
    std::string tag(kId3TagBytes, '\0');
    tag.replace(0, 3, "TAG");
    const std::string_view taken = title.substr(0, std::min(title.size(), kId3TitleTaken));
    // Replaces as many bytes as it inserts, so the tag keeps its 128 bytes, and the zeros after
    // the title remain.
    tag.replace(3, taken.size(), taken);
    static_assert(3 + kId3TitleBytes <= kId3TagBytes);
    // The tag has to be the last 128 bytes of the file for players to find it, so it goes after
    // the audio data.
    return platform::replace_file_contents(mp3_posix_path, bytes + tag, error);
}

}  // namespace

int vcGenWordCdWaveFile(SoundIndexHandle& english, SoundIndexHandle& chinese, std::string_view word_list,
                        std::string_view output_prefix, int word_count, int pause_inside_ms, int pause_between_ms,
                        int words_per_file, int /*ignored*/, int readings, int chinese_mode, int spelling_mode,
                        const platform::ProgressBar& progress, int first_number, int mp3, platform::Canvas* canvas) {
    const Modes modes{pause_inside_ms, pause_between_ms, readings, chinese_mode, spelling_mode};
    // Here the list has one line per word, and the MP3 encoding depends on the caller's mp3
    // argument.
    return make_numbered_files(english, chinese, word_list, output_prefix, word_count, words_per_file, modes,
                               kCdFormat, mp3 != 0, false, first_number, progress, canvas);
}

int vcGenWordMp3WaveFile(SoundIndexHandle& english, SoundIndexHandle& chinese, std::string_view word_list,
                         std::string_view output_prefix, int word_count, int pause_inside_ms, int pause_between_ms,
                         int words_per_file, int /*ignored*/, int readings, int chinese_mode, int spelling_mode,
                         int first_number, const platform::ProgressBar& progress, platform::Canvas* canvas) {
    const Modes modes{pause_inside_ms, pause_between_ms, readings, chinese_mode, spelling_mode};
    // This maker encodes every file, takes lists with a meaning line after each word, and is given
    // first_number before progress, unlike the CD maker.
    return make_numbered_files(english, chinese, word_list, output_prefix, word_count, words_per_file, modes,
                               kMp3Format, true, true, first_number, progress, canvas);
}

int vcGenWordMp3WaveFileByWord(SoundIndexHandle& english, SoundIndexHandle& chinese, std::string_view word_list,
                               std::string_view output_folder, int word_count, int pause_inside_ms,
                               int pause_between_ms, int readings, int chinese_mode, int spelling_mode,
                               const platform::ProgressBar& progress, int upper_case, platform::Canvas* canvas) {
    const Modes modes{pause_inside_ms, pause_between_ms, readings, chinese_mode, spelling_mode};
    if (progress) progress.set_range(0, 100);
    WordList list;
    if (!list.open(word_list)) return -1;
    OutputWave output(kMp3Format);  // one for the run, so the pause level carries from word to word
    int recorded = 0;
    for (int i = 0; i < word_count; ++i) {
        std::optional<std::string> line = list.next_line();
        if (!line) break;
        list.next_line();  // the meaning
        std::string word = *line;
        // Done before the look-up, so the changed spelling is used for the search, the letter
        // sounds, the file name and the title alike.
        if (upper_case != 0) brambix::vcStrupr(word);
        const WordSounds sounds = look_up(english, chinese, word, modes);
        // The word names the file: only a name that stays in the output folder.
        if (!sounds.english || !caddock::detail::is_safe_file_name(word)) continue;

        // The folder is joined to the word as it stands, so it must end with a separator;
        // otherwise its last part would become the start of the file name.
        const std::string wav_name = std::string(output_folder) + word + ".wav";
        show_status(canvas, wav_name);
        if (!output.create(platform::resolve_path(wav_name))) return -1;
        if (!record_word(output, word, sounds, modes)) {
            // The output was created before the recording proved unusable, so it is given up here,
            // and the run goes on with the next word.
            output.abandon();
            continue;
        }
        if (!output.finish() || !encode_and_delete(wav_name, kMp3Format, progress)) return -1;
        // Must follow the encoding, which creates the MP3 that the tag is added to. The title is
        // the whole word, cut to size in append_id3v1_title.
        if (!append_id3v1_title(platform::resolve_path(with_extension(wav_name, ".mp3")), word)) return -1;
        ++recorded;
        report_progress(progress, i + 1, word_count);
    }
    return recorded;
}

}  // namespace ferranquist
