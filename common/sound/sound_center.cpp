// The sound center; see sound_center.h. Each center keeps its libraries' index
// files open until it closes.
#include "common/sound/sound_center.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <vector>

#include "common/files/file_ops.h"
#include "common/files/scrambled_copy.h"
#include "common/sound/mp3_conversions.h"
#include "common/sound/sound_lib_index.h"
#include "common/sound/speech_engine.h"
#include "common/sound/user_sounds.h"
#include "common/system/cd_drives.h"
#include "common/text/conversions.h"
#include "platform/files/files.h"
#include "platform/paths/paths.h"

namespace brambix {
namespace {

constexpr int kGroupCount = 4;
// This number also decides how records are read: search_group tells find_record to undo the XOR
// for this group and for no other.
constexpr int kSentenceGroup = 2;
constexpr std::string_view kWavExtension = ".wav";
constexpr std::string_view kMp3Extension = ".mp3";
// kNothing doubles as the signal to try the next source, so a helper must return it on failure for
// the fallback chain to go on.
constexpr std::int32_t kWavReady = 1, kMp3Ready = 2, kNothing = -1;

// Owns the open index file and closes it when destroyed. Copying is deleted because two copies
// would close the same FILE twice; the groups therefore hold these through unique_ptr.
struct SoundLib {
    std::FILE* index = nullptr;
    std::string data_folder;  // suite path
    // Scratch for the latest hit: find_record fills it and extract reads it straight afterwards.
    // It means nothing before a successful look-up, and the next hit in this library overwrites
    // it.
    soundlib::SoundRecord current;

    SoundLib() = default;
    SoundLib(const SoundLib&) = delete;
    SoundLib& operator=(const SoundLib&) = delete;
    ~SoundLib() {
        if (index != nullptr) std::fclose(index);
    }
};

struct SndCenter {
    std::int32_t use_speech = 0;
    std::int32_t bits = 16;
    std::int32_t samples_per_sec = 22050;
    std::int32_t channels = 1;
    // Stays 0 when the center was opened without speech. Only a value above 0 counts as a usable
    // engine, which speak and vcSndCenter_Close both test.
    int engine = 0;
    // Indexed by group number; the order inside each vector is the search order.
    std::array<std::vector<std::unique_ptr<SoundLib>>, kGroupCount> groups;
};

// Handle = slot + 1; used from the caller's thread only.
std::array<std::unique_ptr<SndCenter>, kSndCenterSlots> centers;

// Handle 1 maps to slot 0 and handle 19 to slot 18. Handles 0 and 20 are refused before the array
// is touched, and a free slot yields null as well, so callers need just one null test.
SndCenter* center_of(std::int32_t handle) {
    if (handle < 1 || handle > kSndCenterSlots) return nullptr;
    return centers[std::size_t(handle - 1)].get();
}

// The output files of a request, as POSIX paths.
struct Outputs {
    std::string wav;
    std::string mp3;
};

// The extension is appended, never swapped: a base of "out.x" gives "out.x.wav" and "out.x.mp3".
Outputs outputs_of(std::string_view base) {
    const std::string b(base);
    return {platform::resolve_path(b + std::string(kWavExtension)),
            platform::resolve_path(b + std::string(kMp3Extension))};
}

// Adds a backslash only where the folder lacks a separator: "snd" and "d" give "snd\d", "snd/" and
// "d" give "snd/d". An empty folder leaves the name alone, without a leading separator.
std::string joined(std::string_view folder, std::string_view name) {
    std::string path(folder);
    if (!path.empty() && path.back() != '\\' && path.back() != '/') path += '\\';
    return path + std::string(name);
}

// The library's data file: in its folder, else in "sndlib\" of the first
// CD (mounted volume) that has it.
std::FILE* open_data_file(const SoundLib& lib) {
    const std::string& name = lib.current.data_file;
    // The name comes out of the index file, so it is checked before either path is built from it;
    // this one test covers both the local folder and the CD.
    if (!soundlib::is_bare_file_name(name)) return nullptr;
    const std::string local = platform::resolve_path(joined(lib.data_folder, name));
    // An empty resolved path is treated like a file that does not open, and the search moves on to
    // the CD.
    if (std::FILE* file = local.empty() ? nullptr : std::fopen(local.c_str(), "rb")) return file;
    const std::string on_cd = std::string(soundlib::kCdSoundFolder) + name;
    std::string drive;
    if (vcIfCdFileReady(on_cd, drive) != 1) return nullptr;
    const std::string path = platform::resolve_path(drive + "\\" + on_cd);
    return path.empty() ? nullptr : std::fopen(path.c_str(), "rb");
}

// A library's answer after a hit: 1, 2 or -1.
std::int32_t extract(const SoundLib& lib, const Outputs& out, bool decode) {
    // The data file is opened for this one request and closed before the result is translated,
    // unlike the index, which stays open with the library.
    std::FILE* data = open_data_file(lib);
    if (data == nullptr) return kNothing;
    const soundlib::Extracted made = soundlib::extract_recording(data, lib.current, out.wav, out.mp3, decode);
    std::fclose(data);
    switch (made) {
    case soundlib::Extracted::Wav: return kWavReady;
    case soundlib::Extracted::Mp3: return kMp3Ready;
    default: return kNothing;
    }
}

// A hit does not end the search by itself. If the first library lists the word but its data file
// is missing or its recording cannot be extracted, the next library is asked; only a finished
// output file stops the loop.
std::int32_t search_group(SndCenter& center, int group, std::string_view text, const Outputs& out, bool decode) {
    for (auto& lib : center.groups[std::size_t(group)]) {
        if (!soundlib::find_record(lib->index, text, group == kSentenceGroup, lib->current)) continue;
        const std::int32_t result = extract(*lib, out, decode);
        if (result != kNothing) return result;
    }
    return kNothing;
}

std::int32_t speak(SndCenter& center, std::string_view text, bool chinese, const Outputs& out) {
    if (center.engine <= 0) return kNothing;
    // Voice and rate are set before every utterance because one engine serves both languages and
    // may still hold the settings of the previous request.
    speech::vcTtsSetCharacter(center.engine, chinese ? speech::kChineseVoice : speech::kEnglishVoice);
    speech::vcTtsSetRate(center.engine, chinese ? speech::kChineseRate : speech::kEnglishRate);
    const int spoken = speech::vcTtsSpeakToFileAnsi(center.engine, text, out.wav, center.samples_per_sec,
                                                    center.channels, center.bits, chinese ? 1 : 0);
    // Only -1 counts as failure; any other return is taken to mean that the WAV output was
    // written.
    return spoken == -1 ? kNothing : kWavReady;
}

// The learner's recording of a sentence (its file-name form) in the sentence
// product's "usersnd" folder: 1, 2 or -1.
std::int32_t sentence_recording(const std::string& name, const Outputs& out, bool decode) {
    // Tries three forms of the recording in turn: the kUserMp3Extension file, a plain WAV, a plain
    // MP3. A form that exists but cannot be converted or copied does not end the search, so
    // control drops to the next one.
    const std::string folder = sentence_user_sound_folder();
    if (folder.empty()) return kNothing;
    const std::string usm = joined(folder, name + std::string(kUserMp3Extension));
    if (platform::is_regular_file(usm)) {
        if (!decode) {
            if (vcPrepareFontLib(usm, out.mp3) == 1) return kMp3Ready;
        } else {
            const std::string plain = platform::resolve_path(joined(folder, kUserMp3Scratch));
            // The decoder runs only if the scratch MP3 was made. The result is kept in a variable
            // so that the scratch file can be deleted on success and failure alike before
            // returning.
            const bool made = vcPrepareFontLib(usm, plain) == 1 && soundlib::decode_mp3_to_wav(plain, out.wav);
            vcDeleteFile(plain);
            if (made) return kWavReady;
        }
    }
    const std::string wav = joined(folder, name + std::string(kWavExtension));
    // A WAV recording is copied whatever `decode` says, so a caller that did not ask for decoding
    // can still receive 1. vcCopyFile signals success by a non-zero value.
    if (platform::is_regular_file(wav) && vcCopyFile(wav, out.wav) != 0) return kWavReady;
    const std::string mp3 = joined(folder, name + std::string(kMp3Extension));
    if (platform::is_regular_file(mp3)) {
        if (decode) {
            if (soundlib::decode_mp3_to_wav(platform::resolve_path(mp3), out.wav)) return kWavReady;
        } else if (vcCopyFile(mp3, out.mp3) != 0) {
            return kMp3Ready;
        }
    }
    return kNothing;
}

// The sentence's name in the libraries and the recordings folder.
std::string sentence_file_name(std::string_view sentence) {
    // Works on a copy, so the caller keeps the original sentence for speech. Bytes 1 to 4 are
    // dropped after the replacement: "Who?" followed by byte 1 becomes "Who@".
    std::string name(sentence);
    vcConvertToSearchingSentence(name);
    std::erase_if(name, [](char c) { return c >= 1 && c <= 4; });
    return name;
}

std::int32_t meaning_request(SndCenter& center, std::string_view text, const Outputs& out, bool decode,
                             bool speech_allowed, std::int32_t& spoken) {
    spoken = 0;
    // Only the first separator splits the text; whatever follows it belongs to the Chinese part.
    // Without a separator the whole text is the key and speech is not tried.
    const std::size_t at = text.find_first_of(std::string_view("\x01\x02", 2));
    if (at == std::string_view::npos) return search_group(center, 1, text, out, decode);
    const std::string_view key = text.substr(0, at);
    if (text[at] == kMeaningKeyFirst) {
        const std::int32_t found = search_group(center, 1, key, out, decode);
        if (found != kNothing) return found;
    }
    if (!speech_allowed || center.engine <= 0) return kNothing;
    std::string chinese;
    vcGetTtsChinesStr(text.substr(at + 1), chinese);
    if (speak(center, chinese, true, out) == kWavReady) {
        spoken = 1;
        return kWavReady;
    }
    // For a request with kMeaningSpeechFirst this is the first look at the key, reached once
    // speaking has failed.
    return search_group(center, 1, key, out, decode);
}

}  // namespace

// Takes the lowest free slot, so a closed handle's number can be given out again. A speech engine
// that fails to start does not fail the call: the center still serves recordings.
std::int32_t vcSndCenter_Open(std::int32_t use_speech, std::int32_t bits, std::int32_t samples_per_sec,
                              std::int32_t channels) {
    for (std::size_t slot = 0; slot < centers.size(); ++slot) {
        if (centers[slot]) continue;
        auto center = std::make_unique<SndCenter>();
        center->use_speech = use_speech;
        center->bits = bits;
        center->samples_per_sec = samples_per_sec;
        center->channels = channels;
        if (use_speech != 0) center->engine = speech::vcInitTts();
        centers[slot] = std::move(center);
        return std::int32_t(slot + 1);
    }
    return -1;
}

std::int32_t vcSndCenter_AddSndLib(std::int32_t handle, std::string_view index_path, std::string_view data_folder,
                                   std::int32_t group) {
    SndCenter* center = center_of(handle);
    if (center == nullptr || group < 0 || group >= kGroupCount) return -1;
    if (index_path.empty()) return 1;
    const std::string path = platform::resolve_path(index_path);
    auto lib = std::make_unique<SoundLib>();
    lib->index = path.empty() ? nullptr : std::fopen(path.c_str(), "rb");
    if (lib->index == nullptr) return -1;
    lib->data_folder = std::string(data_folder);
    // Appending places the library behind those already in its group, so libraries must be added
    // in order of preference.
    center->groups[std::size_t(group)].push_back(std::move(lib));
    return 1;
}

std::int32_t vcSndCenter_GetSndFile(std::int32_t handle, std::string_view text, std::int32_t kind,
                                    std::string_view output_base, std::int32_t decode, std::int32_t speech,
                                    std::int32_t* spoken, std::int32_t no_user_sound) {
    std::int32_t by_speech = 0;
    std::int32_t result = kNothing;
    SndCenter* center = center_of(handle);
    // A bad handle or an empty output base skips all the work, yet `spoken` is still set to 0
    // below when the caller passed it.
    if (center != nullptr && !output_base.empty()) {
        const Outputs out = outputs_of(output_base);
        const bool may_speak = speech != 0 && center->engine > 0;
        switch (kind) {
        case kSndWord:
            result = search_group(*center, 0, text, out, decode != 0);
            if (result == kNothing && may_speak) {
                by_speech = 1;
                result = speak(*center, text, false, out);
            }
            break;
        case kSndMeaning:
            // Receives the raw speech flag rather than may_speak, because meaning_request tests
            // the engine itself.
            result = meaning_request(*center, text, out, decode != 0, speech != 0, by_speech);
            break;
        case kSndSentence: {
            const std::string name = sentence_file_name(text);
            if (no_user_sound == 0) result = sentence_recording(name, out, decode != 0);
            if (result == kNothing) result = search_group(*center, kSentenceGroup, name, out, decode != 0);
            if (result == kNothing && may_speak) {
                // Speech gets the original text, not `name`: for "Is it 5:30?" the libraries are
                // searched for "Is it 5#30@", which would be wrong to read aloud.
                by_speech = 1;
                result = speak(*center, text, false, out);
            }
            break;
        }
        case kSndChineseSpeech:
            // This kind is itself a demand for speech, so the `speech` argument is not consulted;
            // without an engine speak still returns kNothing.
            by_speech = 1;
            result = speak(*center, text, true, out);
            break;
        default:
            break;
        }
    }
    if (spoken != nullptr) *spoken = by_speech;
    return result;
}

std::int32_t vcSndCenter_Close(std::int32_t handle) {
    SndCenter* center = center_of(handle);
    if (center == nullptr) return -1;
    // The engine number lives in the center, so the engine must be released before the slot is
    // reset.
    if (center->engine > 0) speech::vcUnInitTts(center->engine);
    centers[std::size_t(handle - 1)].reset();  // closes every library's index
    return 0;
}

std::int32_t vcMakeSentenceSndFile(std::string_view sentence, std::string_view sound_folder,
                                   std::string_view index_name, std::string_view output_base, std::int32_t decode) {
    const std::int32_t handle = vcSndCenter_Open(0, 16, 22050, 1);
    if (handle < 1) return kNothing;
    // Folder and index name are joined as they are, so sound_folder must already end in a
    // separator here, although the data-file look-up would add one.
    const std::string index = std::string(sound_folder) + std::string(index_name);
    // Without its index the learner's recordings still count.
    vcSndCenter_AddSndLib(handle, index, sound_folder, kSentenceGroup);
    const std::int32_t result =
        vcSndCenter_GetSndFile(handle, sentence, kSndSentence, output_base, decode, 0, nullptr, 0);
    vcSndCenter_Close(handle);
    return result;
}

// Swaps one byte for one byte, so the length never changes. Library keys and recording names must
// have been made with the same four swaps to be found.
void vcConvertToSearchingSentence(std::string& text) {
    for (char& c : text) {
        switch (c) {
        case '?': c = '@'; break;
        case '"': c = '^'; break;
        case ':': c = '#'; break;
        case '/': c = '&'; break;
        default: break;
        }
    }
}

}  // namespace brambix
