// The nine interface sounds of "sound\" (button, right, wrong, game sounds):
// short tones made here, 22,050 Hz mono 16-bit WAV files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace demo {

// Samples of a tone gliding from `start_hz` to `end_hz`, faded in and out.
std::vector<std::int16_t> tone(double start_hz, double end_hz, int milliseconds, double loudness);

// Writes the nine files into `sound_folder`; the number written.
int write_interface_sounds(const std::string& sound_folder, std::string& error);

// A WAV file of 16-bit mono samples (22,050 Hz unless given).
bool write_mono_wav(const std::string& path, const std::vector<std::int16_t>& samples, int rate = 22050);

}  // namespace demo
