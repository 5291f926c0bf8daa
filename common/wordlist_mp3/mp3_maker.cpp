// The word-list MP3 maker; see mp3_maker.h. Times of the parts are kept in a
// time file (".lrt": the part's start in ms, then its text, line by line) while
// the WAV is made, and turned into the LRC file once the MP3's length is known.
#include "common/wordlist_mp3/mp3_maker.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/files/file_ops.h"
#include "common/sound/mp3_conversions.h"
#include "common/sound/sound_center.h"
#include "common/wave/wave_convert.h"
#include "common/wave/wave_file.h"
#include "common/wordlist_mp3/line_text_file.h"
#include "platform/files/files.h"
#include "platform/paths/paths.h"

namespace brambix {
namespace {

using wordlist::LineTextFile;

constexpr int kHeaderLines = 21;
constexpr std::string_view kGroupEnd = "####";
constexpr int kLeadSilenceMs = 500;
constexpr std::size_t kReadBlockBytes = 8192;
constexpr std::size_t kConvertBytes = 196612;
constexpr std::size_t kSilenceBlockBytes = 8192;
constexpr std::size_t kNumberCharacters = 15;
constexpr std::string_view kTimeFileExtension = ".lrt";
constexpr std::string_view kLrcExtension = ".lrc";
constexpr std::string_view kMp3Extension = ".mp3";
// "正在生成：" and "正在进行压缩......"
constexpr std::string_view kMakingText = "\xD5\xFD\xD4\xDA\xC9\xFA\xB3\xC9\xA3\xBA";
constexpr std::string_view kCompressingText = "\xD5\xFD\xD4\xDA\xBD\xF8\xD0\xD0\xD1\xB9\xCB\xF5......";
constexpr std::string_view kMakingTail = "......";
constexpr platform::Rect kStatusRect{-1, -1, 401, 401};
constexpr platform::Point kStatusAt{2, 2};

struct Header {
    std::string letter_prefix, word_base, meaning_base, sentence_base, translation_base;
    int lrc_for_meanings = 0;   // line 6
    int meaning_key_first = 0;  // line 8
    int with_translations = 0;  // line 9
    int sentence_first = 0;     // line 11
    int max_sentences = 0;      // line 12
    int sentence_pause_ms = 0;  // line 14
    int translation_pause_ms = 0;  // line 15
    int bits = 0, rate = 0, channels = 0;  // lines 17 to 19
    int kbit_per_second = 0;               // line 20
    std::string pattern;                   // line 21
};

// Holds just the texts of the current group. Their audio lies in WAV files under the header's base
// paths, which the next group's parts replace, so a group has to be joined before the next one is
// read.
struct Group {
    std::string word, meaning;
    std::vector<std::string> sentences, translations;
};

// State of one handle. The script stays open between calls, so each run goes on where the last one
// stopped; `output`, `wav_ms` and `mp3_ms` carry the last run's result to the compress and LRC
// steps. A length of -1 means not known.
struct Mp3Maker {
    Header header;
    LineTextFile script;
    std::int32_t center = 0;
    Group group;
    std::string output;  // suite path of the output WAV
    WaveFileObj wave;
    std::int64_t position = 0;  // bytes of samples written
    LineTextFile time_file;
    std::int32_t wav_ms = -1, mp3_ms = -1;
};

// Owns the open makers. Handle h lives in slot h - 1, and a null pointer marks a free slot.
std::array<std::unique_ptr<Mp3Maker>, kMp3MakerSlots> makers;

Mp3Maker* maker_of(std::int32_t handle) {
    // Handles come from outside, so the range is checked before indexing. A handle in range whose
    // slot is free also gives null, so callers have one test for both.
    if (handle < 1 || handle > kMp3MakerSlots) return nullptr;
    return makers[std::size_t(handle - 1)].get();
}

// The leading-digits conversion: blanks, a sign, digits; 0 without digits.
int leading_int(std::string_view text) {
    std::size_t i = text.find_first_not_of(" \t");
    if (i == std::string_view::npos) return 0;
    bool negative = false;
    if (text[i] == '-' || text[i] == '+') negative = text[i++] == '-';
    long long value = 0;
    // Capping at 2^31 in each step keeps a long run of digits from overflowing. The cap is one
    // above INT32_MAX so that -2147483648 can still be reached; a positive value is brought down
    // to 2147483647 by the clamp below. "16 bit" gives 16, since the first character that is no
    // digit ends the loop.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) value = std::min(value * 10 + (text[i] - '0'), 1LL << 31);
    value = negative ? -value : value;
    return int(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

void read_header(Mp3Maker& maker) {
    std::array<std::string, kHeaderLines> lines;
    // Past the end of the script read_line leaves the string empty, so a short header gives empty
    // paths and zeros instead of an error. Zero bits or a zero rate is then refused by
    // valid_output_format when a WAV is to be made.
    for (std::string& line : lines) maker.script.read_line(line);
    Header& h = maker.header;
    h.letter_prefix = lines[0];
    h.word_base = lines[1];
    h.meaning_base = lines[2];
    h.sentence_base = lines[3];
    h.translation_base = lines[4];
    h.lrc_for_meanings = leading_int(lines[5]);
    h.meaning_key_first = leading_int(lines[7]);
    h.with_translations = leading_int(lines[8]);
    h.sentence_first = leading_int(lines[10]);
    h.max_sentences = leading_int(lines[11]);
    h.sentence_pause_ms = leading_int(lines[13]);
    h.translation_pause_ms = leading_int(lines[14]);
    h.bits = leading_int(lines[16]);
    h.rate = leading_int(lines[17]);
    h.channels = leading_int(lines[18]);
    h.kbit_per_second = leading_int(lines[19]);
    h.pattern = lines[20];
}

std::string numbered(const std::string& base, std::size_t n) { return base + "_" + std::to_string(n); }
std::string wav_of(const std::string& base) { return base + ".wav"; }

// The path with its last four characters (an extension) replaced.
std::string with_extension(std::string_view path, std::string_view extension) {
    // "list.wav" with ".mp3" gives "list.mp3". The four characters are cut whatever they are, so
    // callers have to pass a path with a three-letter extension; a path shorter than four
    // characters leaves just the new extension.
    return std::string(path.substr(0, path.size() >= 4 ? path.size() - 4 : 0)) + std::string(extension);
}

void ask(const Mp3Maker& maker, std::string_view text, std::int32_t kind, const std::string& base) {
    // The result is not looked at: whether a part was spoken shows later, when append_part or
    // wav_exists looks for `base` + ".wav".
    vcSndCenter_GetSndFile(maker.center, text, kind, base, 1, 1, nullptr, 0);
}

// Reads the script up to the next "####", having each part spoken; false when
// the script ends first.
bool read_group(Mp3Maker& maker) {
    const Header& h = maker.header;
    Group& g = maker.group;
    // Drops the last group's texts, so that a part the new group lacks is not taken over from it.
    g = Group{};
    std::string line;
    while (maker.script.read_line(line) >= 0) {
        if (line == kGroupEnd) return true;
        if (line.empty()) continue;
        // The text starts behind the letter and one separator: "A cat" gives "cat". Trailing
        // blanks are already cut, so a line with no text is just the letter and gives an empty
        // string.
        const std::string text = line.size() > 2 ? line.substr(2) : std::string();
        switch (line[0]) {
        case 'A':
            g.word = text;
            // The base path is the same for every group. Without the deletion, a word that gets no
            // sound would be joined with the audio of the group before.
            vcDeleteFile(wav_of(h.word_base));
            ask(maker, text, kSndWord, h.word_base);
            break;
        case 'B': {
            g.meaning = text;
            vcDeleteFile(wav_of(h.meaning_base));
            const char separator = h.meaning_key_first != 0 ? kMeaningKeyFirst : kMeaningSpeechFirst;
            // The meaning is asked for by word and meaning together, so the 'A' line has to come
            // before the 'B' line of its group.
            ask(maker, g.word + separator + text, kSndMeaning, h.meaning_base);
            break;
        }
        case 'D': {
            // Numbered before the push, so the first sentence gets "_0", the same index
            // append_sentences uses to find it.
            const std::string base = numbered(h.sentence_base, g.sentences.size());
            g.sentences.push_back(text);
            vcDeleteFile(wav_of(base));
            ask(maker, text, kSndSentence, base);
            break;
        }
        case 'E':
            g.translations.push_back(text);
            if (g.sentences.empty()) break;  // no sentence to translate
            {
                // Belongs to the sentence read last, hence size - 1. An empty translation still
                // has its old WAV deleted, so that append_sentences finds no file and leaves it
                // out.
                const std::string base = numbered(h.translation_base, g.sentences.size() - 1);
                vcDeleteFile(wav_of(base));
                if (!text.empty()) ask(maker, text, kSndChineseSpeech, base);
            }
            break;
        default:
            break;
        }
    }
    // Parts behind the last "####" may have been read and spoken by now, but a group without its
    // end mark does not count.
    return false;
}

std::int32_t position_ms(const Mp3Maker& maker) {
    // The conversion takes a 32-bit byte count, so a larger position is capped instead of wrapping
    // to a negative time.
    return WaveByteLenToTimeLen(maker.wave.format, std::int32_t(std::min<std::int64_t>(maker.position, INT32_MAX)));
}

void write_output(Mp3Maker& maker, std::span<const std::uint8_t> bytes) {
    // Counts the bytes reported as written, not those asked for, so that the time entries follow
    // what is really in the WAV.
    const std::int32_t written = WriteWaveFile(maker.wave, bytes);
    if (written > 0) maker.position += written;
}

// Silence of the output format: 0x80 in 8-bit samples, 0 in 16-bit ones.
void append_silence(Mp3Maker& maker, std::int64_t milliseconds) {
    const Header& h = maker.header;
    // Cut to whole frames before multiplying by the frame size, which keeps the samples behind it
    // aligned. 500 ms at 11025 Hz is 5512.5, so 5512 frames; in 16-bit mono that is 11024 bytes. A
    // negative time ends below 1 and adds nothing.
    std::int64_t bytes = std::int64_t(std::trunc(double(h.rate) * double(milliseconds) * 0.001)) * (h.bits / 8) *
                         h.channels;
    if (bytes < 1) return;
    const std::vector<std::uint8_t> block(kSilenceBlockBytes, h.bits == 8 ? 0x80 : 0x00);
    while (bytes > 0) {
        // One block is written again and again: 22050 bytes go out as 8192, 8192 and 5666.
        const std::size_t n = std::size_t(std::min<std::int64_t>(bytes, std::int64_t(block.size())));
        write_output(maker, std::span(block.data(), n));
        bytes -= std::int64_t(n);
    }
}

// Appends a part's samples, converted to the output format; with a text, an
// entry of the time file marks where it starts. A part that cannot be opened
// adds nothing. The part's last frame is left out.
void append_part(Mp3Maker& maker, const std::string& wav_path, std::optional<std::string_view> text) {
    WaveFileObj part;
    InitWaveFileObj(part, 0, 16, 1, platform::resolve_path(wav_path));
    if (OpenWaveFileToRead(part) != 1) return;
    // Written before any sample of the part, while the position is still its start. The two lines
    // form a pair that adjust_lrc reads back together; an empty text still gets its line, which
    // keeps the pairs in step.
    if (text) {
        maker.time_file.write_line(std::to_string(position_ms(maker)));
        maker.time_file.write_line(*text);
    }
    const WavePcmFormat& in = part.format;
    const WavePcmFormat& out = maker.wave.format;
    const std::size_t frame = std::size_t(in.channels) * (in.bits_per_sample / 8);
    const bool same = in.bits_per_sample == out.bits_per_sample && in.samples_per_sec == out.samples_per_sec &&
                      in.channels == out.channels;
    // The buffer holds one frame carried over, then a block. The converter thus sees one frame
    // more than the number it is told to convert, and the sample behind the last one is there for
    // it.
    std::vector<std::uint8_t> buffer(frame + kReadBlockBytes), converted(kConvertBytes);
    // Fills the carried frame first. The test for frame > 0 also guards the division by `frame`
    // below.
    if (frame > 0 && std::size_t(ReadFromWaveFile(part, std::span(buffer.data(), frame))) == frame) {
        for (;;) {
            const std::int32_t read = ReadFromWaveFile(part, std::span(buffer.data() + frame, kReadBlockBytes));
            // The end of the data or a failed read gives 0 here and ends the loop.
            const std::size_t block = read > 0 ? std::size_t(read) / frame * frame : 0;  // whole frames only
            if (block == 0) break;
            if (same) {
                // Writes from the carried frame on and holds back the newest one. A 16-bit mono
                // part of 1000 frames reads 2 bytes, then 1998, and writes the first 1998 of those
                // 2000: 999 frames.
                write_output(maker, std::span(buffer.data(), block));
            } else {
                const std::int32_t n = vcWaveBufConvert(in.bits_per_sample, in.channels, std::int32_t(in.samples_per_sec),
                                                        out.bits_per_sample, out.channels,
                                                        std::int32_t(out.samples_per_sec),
                                                        std::span(buffer.data(), frame + block), converted,
                                                        std::int32_t(block / frame), std::int32_t(kConvertBytes));
                if (n > 0) write_output(maker, std::span(converted.data(), std::size_t(n)));
            }
            // Moves the frame held back to the front, where it starts the next block. After the
            // last block it stays there unwritten, which is the frame the part loses.
            std::copy_n(buffer.begin() + std::ptrdiff_t(block), frame, buffer.begin());
        }
    }
    CloseWaveFile(part);
}

bool wav_exists(const std::string& path) { return platform::is_regular_file(path); }

void append_sentences(Mp3Maker& maker) {
    const Header& h = maker.header;
    const Group& g = maker.group;
    const std::size_t m = h.max_sentences < 1 ? 0 : std::size_t(h.max_sentences);
    const std::size_t n = g.sentences.size();
    // No value here means no time entry: the translation is still heard but gets no line in the
    // LRC file. An `l` without a translation text is handled the same way.
    const auto lrc_text = [&](std::size_t l) -> std::optional<std::string_view> {
        if (h.lrc_for_meanings == 0 || l >= g.translations.size()) return std::nullopt;
        return g.translations[l];
    };
    for (std::size_t l = 0; l < n && l < m; ++l) {
        // True when either limit ends the loop after this round, so that the pause stands between
        // sentences and not behind them. With three sentences and a maximum of 2, l = 1 is the
        // last.
        const bool last = !(l + 1 < m && l + 1 < n);
        const std::string sentence = wav_of(numbered(h.sentence_base, l));
        const std::string translation = wav_of(numbered(h.translation_base, l));
        if (h.with_translations == 0) {
            append_part(maker, sentence, g.sentences[l]);
        } else {
            // Without the sentence's sound its translation and the pause behind it are left out
            // too.
            if (!wav_exists(sentence)) continue;
            if (h.sentence_first != 0) {
                append_part(maker, sentence, g.sentences[l]);
                if (wav_exists(translation)) {
                    // The pause is tied to the translation's file, so a sentence without one gets
                    // no gap for it.
                    append_silence(maker, h.translation_pause_ms);
                    append_part(maker, translation, lrc_text(l));
                }
            } else {
                if (wav_exists(translation)) {
                    append_part(maker, translation, lrc_text(l));
                    append_silence(maker, h.translation_pause_ms);
                }
                append_part(maker, sentence, g.sentences[l]);
            }
        }
        if (!last) append_silence(maker, h.sentence_pause_ms);
    }
}

void spell_word(Mp3Maker& maker) {
    const std::string& word = maker.group.word;
    // Goes byte by byte, so a character of two bytes outside ASCII adds blank.wav twice. The last
    // letter takes the "2" file and the others the "1" file, with their case kept: "A'b" plays
    // A1.wav, blank.wav and b2.wav.
    for (std::size_t i = 0; i < word.size(); ++i) {
        const char c = word[i];
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const std::string file = maker.header.letter_prefix +
                                 (letter ? std::string(1, c) + (i + 1 == word.size() ? "2.wav" : "1.wav") : "blank.wav");
        append_part(maker, file, std::nullopt);
    }
}

// The seconds after an 'N' at `at`; `at` moves behind them.
double pause_seconds(const std::string& pattern, std::size_t& at) {
    std::string number;
    while (at < pattern.size() && ((pattern[at] >= '0' && pattern[at] <= '9') || pattern[at] == '.')) {
        // Characters beyond the limit are dropped but still passed over, so that `at` ends behind
        // the whole number. With no digits the string is empty and strtod gives 0, which means no
        // pause.
        if (number.size() < kNumberCharacters) number += pattern[at];
        ++at;
    }
    return std::strtod(number.c_str(), nullptr);
}

void run_pattern(Mp3Maker& maker) {
    const Header& h = maker.header;
    const std::string& pattern = h.pattern;
    for (std::size_t at = 0; at < pattern.size();) {
        // Moved on before the switch, so that pause_seconds starts right behind the 'N'. "AN1.5B"
        // runs as the word, 1500 ms of silence and the meaning; characters without a case are
        // skipped.
        const char letter = pattern[at++];
        switch (letter) {
        case 'A':
            append_part(maker, wav_of(h.word_base), maker.group.word);
            break;
        case 'B':
            append_part(maker, wav_of(h.meaning_base),
                        h.lrc_for_meanings != 0 ? std::optional<std::string_view>(maker.group.meaning) : std::nullopt);
            break;
        case 'C':
            spell_word(maker);
            break;
        case 'N': {
            const double ms = std::trunc(pause_seconds(pattern, at) * 1000);
            // The clamp comes before the cast because fifteen digits of seconds can make a far
            // longer time than append_silence should be given; 1e9 ms is the most.
            if (ms != 0 && std::isfinite(ms)) append_silence(maker, std::int64_t(std::clamp(ms, -1e9, 1e9)));
            break;
        }
        case 'S':
            append_sentences(maker);
            break;
        default:
            break;
        }
    }
}

void show_status(platform::Canvas* canvas, std::string_view text) {
    if (canvas == nullptr) return;
    platform::TextStyle style = canvas->current_style();
    // Painted over first, since the text itself is drawn without a background and would otherwise
    // lie on top of the status shown before.
    canvas->fill_rect(kStatusRect, style.background.value_or(platform::kWhite));
    style.background.reset();  // transparent text
    canvas->draw_text(kStatusAt, text, style);
}

bool valid_output_format(const Header& h) {
    return (h.bits == 8 || h.bits == 16) && (h.channels == 1 || h.channels == 2) && h.rate > 0;
}

std::int32_t compress(Mp3Maker& maker, const platform::ProgressBar& progress) {
    const std::string wav = platform::resolve_path(maker.output);
    const std::string mp3 = platform::resolve_path(with_extension(maker.output, kMp3Extension));
    if (wav.empty() || mp3.empty() || !soundlib::encode_wav_to_mp3(wav, mp3, maker.header.kbit_per_second, progress))
        return -1;
    // Reached just after a successful encode, so a failed one keeps the WAV and can be tried
    // again.
    vcDeleteFile(maker.output);
    // Kept in the maker because adjust_lrc needs it for its scale; compress therefore has to run
    // first.
    maker.mp3_ms = soundlib::mp3_length_ms(mp3);
    return maker.mp3_ms;
}

std::int32_t adjust_lrc(Mp3Maker& maker) {
    const std::string time_path = platform::resolve_path(with_extension(maker.output, kTimeFileExtension));
    LineTextFile times, lrc;
    if (times.open(time_path, "rb") != 1) return -1;
    if (lrc.open(platform::resolve_path(with_extension(maker.output, kLrcExtension)), "wb") != 1) return -1;
    // Returning here drops the LRC file just opened without committing it, and the time file
    // stays.
    if (maker.wav_ms <= 0 || maker.mp3_ms <= 0) return -1;  // lengths unknown: no scale
    // A time in the WAV lies that much later in the longer MP3 (the encoder's
    // delay and padding): scaled by MP3 length / WAV length, never divided by it.
    const double scale = double(maker.mp3_ms) / double(maker.wav_ms);
    std::string time, text;
    // Reads the pairs append_part wrote; a time with no text line behind it ends the loop without
    // an entry.
    while (times.read_line(time) >= 0 && times.read_line(text) >= 0) {
        // With a WAV of 4000 ms and an MP3 of 4125 ms the scale is 1.03125, so an entry at 2000
        // becomes 2062.5 and is cut to 2062.
        const double t = std::trunc(double(leading_int(time)) * scale);
        lrc.write_lrc_line(std::int64_t(std::clamp(t, 0.0, 1e12)), text);
    }
    times.close();
    if (!lrc.close()) return -1;
    // Deleted once the LRC file is committed, so after a failure the time file is still there for
    // another call of vcMp3Maker_AdjustLrcFile.
    vcDeleteFile(time_path);
    return 1;
}

}  // namespace

std::int32_t vcMp3Maker_Open(std::string_view script_path, std::int32_t sound_center) {
    for (std::size_t slot = 0; slot < makers.size(); ++slot) {
        if (makers[slot]) continue;
        auto maker = std::make_unique<Mp3Maker>();
        if (maker->script.open(platform::resolve_path(script_path), "rb") != 1) return -1;
        // Just the handle is stored. The caller opens and closes the sound center and has to keep
        // it open while groups are made.
        maker->center = sound_center;
        read_header(*maker);
        // The slot is filled last, so a script that cannot be opened leaves it free.
        makers[slot] = std::move(maker);
        return std::int32_t(slot + 1);
    }
    return -1;
}

std::int32_t vcMp3Maker_MakeWaveFile(std::int32_t handle, std::string_view output_wav, std::int32_t group_count,
                                     std::int32_t compress_flag, const platform::ProgressBar& progress,
                                     platform::Canvas* canvas) {
    Mp3Maker* maker = maker_of(handle);
    // The first group is read before the output is touched, so a script with no group left does
    // not disturb an earlier WAV.
    if (maker == nullptr || !read_group(*maker)) return -1;
    const Header& h = maker->header;
    maker->output = std::string(output_wav);
    // Forgets the lengths of the last output, so that a run that fails halfway cannot leave them
    // behind to scale another file's times.
    maker->wav_ms = maker->mp3_ms = -1;
    if (!valid_output_format(h)) return -1;
    InitWaveFileObj(maker->wave, h.rate, h.bits, h.channels, platform::resolve_path(maker->output));
    if (CreateWaveFile(maker->wave) != 1) return -1;
    // Set before the lead silence, which therefore counts: the first part starts at 500 ms.
    maker->position = 0;
    append_silence(*maker, kLeadSilenceMs);
    maker->time_file.open(platform::resolve_path(with_extension(maker->output, kTimeFileExtension)), "wb");

    show_status(canvas, std::string(kMakingText) + with_extension(maker->output, kMp3Extension) + std::string(kMakingTail));
    progress.set_range(0, 100);
    progress.set_position(0);
    std::int32_t made = 0;
    int last_tenth = 0;
    do {
        run_pattern(*maker);
        ++made;
        // Moves the bar in steps of ten and just when a new tenth is reached: three groups give
        // 30, 60 and 100. The product is taken in 64 bits so that a large count does not overflow,
        // and a count of 0 skips the division.
        if (group_count > 0 && std::int64_t(made) * 10 / group_count > last_tenth) {
            last_tenth = int(std::int64_t(made) * 10 / group_count);
            progress.set_position(10 * last_tenth);
        }
    } while (made < group_count && read_group(*maker));
    progress.set_position(100);
    append_silence(*maker, kLeadSilenceMs);
    const bool wav_ok = CloseWaveFile(maker->wave) == 0;
    // Has to happen before adjust_lrc, since the commit is what puts the time file at its path.
    const bool times_ok = maker->time_file.close();
    if (!wav_ok) return -1;
    // Measured from the closed file, when its contents are complete.
    maker->wav_ms = vcGetWaveFileLenInTime(platform::resolve_path(maker->output));

    if (compress_flag != 0) {
        show_status(canvas, kCompressingText);
        // The order matters: compress sets the MP3 length that adjust_lrc scales by. Lost time
        // entries fail the call after the MP3 is made.
        if (compress(*maker, progress) < 0 || !times_ok || adjust_lrc(*maker) != 1) return -1;
    } else {
        vcDeleteFile(with_extension(maker->output, kTimeFileExtension));
    }
    return made;
}

std::int32_t vcMp3Maker_CompressWaveToMp3(std::int32_t handle, const platform::ProgressBar& progress,
                                          std::int32_t /*unused*/) {
    Mp3Maker* maker = maker_of(handle);
    // `output` is empty until vcMp3Maker_MakeWaveFile has read a group for this handle.
    if (maker == nullptr || maker->output.empty()) return -1;
    return compress(*maker, progress);
}

std::int32_t vcMp3Maker_AdjustLrcFile(std::int32_t handle) {
    Mp3Maker* maker = maker_of(handle);
    if (maker == nullptr || maker->output.empty()) return -1;
    return adjust_lrc(*maker);
}

std::int32_t vcMp3Maker_Close(std::int32_t handle) {
    if (maker_of(handle) != nullptr) {
        // The wave object is closed by hand before the slot goes; the script and time file are
        // closed by their own destructors. Other handles keep their numbers.
        CloseWaveFile(makers[std::size_t(handle - 1)]->wave);
        makers[std::size_t(handle - 1)].reset();
    }
    return 0;
}

}  // namespace brambix
