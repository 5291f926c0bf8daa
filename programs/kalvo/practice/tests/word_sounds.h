// A word sound library for the practice windows' tests: each word's WAV in the
// installation's "snd" folder, found by the sound module, with a sound device.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "common/soundlib_writer/sound_library_writer.h"
#include "platform/audio/wav.h"
#include "programs/common/sounds.h"
#include "programs/kalvo/core/globals.h"

// A whole WAV file of 16-bit samples in `format`.
inline std::vector<std::uint8_t> WavFileBytes(const platform::WavPcmFormat& format,
                                              const std::vector<std::uint8_t>& samples) {
    const auto header = platform::make_wav_header(format, static_cast<std::uint32_t>(samples.size()));
    std::vector<std::uint8_t> out(header.begin(), header.end());
    out.insert(out.end(), samples.begin(), samples.end());
    return out;
}

// Writes "kalvonewsnd.idx" with the words' WAV files and points the sound module at it.
inline bool WriteWordSounds(const std::filesystem::path& root,
                            const std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& wavs,
                            std::string& error) {
    soundlib_writer::SoundLibrary library;
    library.folder = (root / "snd").string();
    library.index_name = "kalvonewsnd.idx";
    library.data_name = "kalvonewsnd.dat";
    for (const auto& [word, wav] : wavs) library.entries.push_back({word, wav, soundlib_writer::EntryKind::Wav});
    std::filesystem::create_directories(library.folder);
    if (!soundlib_writer::write_sound_library(library, error)) return false;
    KalvoGlobals::WordSoundFolder = library.folder + "/";
    KalvoGlobals::AudioReady = 1;
    KalvoGlobals::SoundLibFound[0] = -1;
    return true;
}
