/*
 * Writes the WAV files from which words are spelled aloud, and copies a finished set to a second
 * folder. Both functions build the file names themselves, so a change to the naming in one must be
 * made in the other. Each stops at the first failure with the file named in `error` and leaves the
 * files already done in place.
 */
#include "demo/letter_sounds.h"

#include <filesystem>
#include <vector>

#include "demo/tones.h"
#include "platform/speech/speech.h"

namespace demo {

namespace {

// The letters' names as espeak-ng reads them best.
constexpr const char* kLetterNames[26] = {"ay", "bee", "see", "dee",   "ee",  "eff", "jee", "aitch", "eye",
                                          "jay", "kay", "ell", "em",   "en",  "oh",  "pee", "cue",   "ar",
                                          "ess", "tee", "you", "vee", "double you", "ex", "why", "zee"};
constexpr int kBlankMilliseconds = 150;
constexpr int kToneMilliseconds = 120;

}  // namespace

int write_letter_sounds(const std::string& folder, bool tones, std::string& error) {
    std::error_code code;
    std::filesystem::create_directories(folder, code);
    int written = 0;
    for (int n = 0; n < 26; ++n) {
        const char letter = static_cast<char>('a' + n);
        for (int mark : {1, 2}) {
            const std::string path = folder + "/" + letter + std::to_string(mark) + ".wav";
            // Inside a word the name goes on (","), at its end it closes (".").
            const std::string text = std::string(kLetterNames[n]) + (mark == 2 ? "." : ",");
            // Each letter has its own pitch, from 400 for a to 900 for z; mark 2 also passes 0.8
            // of it, 320 for a.
            const double pitch = 400.0 + 20.0 * n;
            const bool ok = tones ? write_mono_wav(path, tone(pitch, mark == 2 ? pitch * 0.8 : pitch,
                                                              kToneMilliseconds, 0.3))
                                  : platform::speak_to_wav_file(text, path, "Microsoft Mary", 0);
            if (!ok) {
                error = "cannot write " + path;
                return -1;
            }
            ++written;
        }
    }
    const std::string blank = folder + "/blank.wav";
    // Multiplying before dividing keeps whole numbers exact enough: 22050 * 150 / 1000 gives 3307
    // zero samples.
    if (!write_mono_wav(blank, std::vector<std::int16_t>(22050 * kBlankMilliseconds / 1000, 0))) {
        error = "cannot write " + blank;
        return -1;
    }
    // The blank adds one to the 52 letter files, which makes kLetterSounds.
    return written + 1;
}

int copy_letter_sounds(const std::string& from, const std::string& to, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code code;
    fs::create_directories(to, code);
    std::vector<std::string> names{"blank.wav"};
    for (char letter = 'a'; letter <= 'z'; ++letter)
        for (char mark : {'1', '2'}) names.push_back(std::string{letter, mark} + ".wav");
    for (const std::string& name : names) {
        // Each copy sets `code` anew, so a folder that could not be made shows up here, as a
        // failed copy of blank.wav.
        fs::copy_file(fs::path(from) / name, fs::path(to) / name, fs::copy_options::overwrite_existing, code);
        if (code) {
            error = "cannot copy " + name + " into " + to + ": " + code.message();
            return -1;
        }
    }
    return static_cast<int>(names.size());
}

}  // namespace demo
