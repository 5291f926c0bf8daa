// Spoken word lists for the word-list recorder: every word of a word-list file
// (WordListTextFile, GBK lines) is assembled from its English recording, read
// `readings` times, with optional spelling letter by letter from the letter
// sounds "spellsnd\<letter>1.wav" (inside the word), "spellsnd\<letter>2.wav"
// (its last letter) and "spellsnd\blank.wav" (anything else), its Chinese
// meaning and pauses, and written into numbered WAV files (optionally encoded
// to MP3) or one MP3 file per word. The recordings land first in the temporary
// sound files "tmprecefile.wav" and "tmpreccfile.wav" of the current folder.
//
// Modes: the spelling follows reading k (from 0) when the spelling mode equals
// the readings, or when there are at least two readings, the mode is 1 and k is
// the second-to-last; the Chinese meaning follows reading k when the Chinese
// mode equals the readings, or when there are several readings, the mode is 1
// and k is the last. Every other value never triggers. After each reading comes
// a pause of 400 ms, before the Chinese meaning the pause inside a word, after
// the word the pause between words; pauses hold a small level taken from the
// last sample converted.
//
// Every maker draws "正在生成：" and the file's name on the canvas (when given)
// before it makes a file, sets the progress bar's range to 0..100 and after
// each recorded word sends the share of the words handled when it is a
// multiple of 5. Results: the number of words recorded; -1 when the word list
// cannot be opened, an output file cannot be made, or an MP3 encoding failed
// (its WAV then stays); the files finished before stay.
#pragma once

#include <string_view>

#include "learning-data/ferranquist/api.h"
#include "learning-data/ferranquist/sound_index.h"
#include "platform/ui/canvas.h"
#include "platform/ui/progress.h"

namespace ferranquist {

// 44 100 Hz 16-bit stereo files named prefix + "%03d.wav" from the first
// number on, `words_per_file` words each (0 or less: all in one); with the MP3
// flag each file is encoded at 128 kbit/s to the same name with ".mp3" and the
// WAV deleted. One line per word.
FERRANQUIST_API int vcGenWordCdWaveFile(SoundIndexHandle& english, SoundIndexHandle& chinese,
                                        std::string_view word_list, std::string_view output_prefix, int word_count,
                                        int pause_inside_ms, int pause_between_ms, int words_per_file, int ignored,
                                        int readings, int chinese_mode, int spelling_mode,
                                        const platform::ProgressBar& progress, int first_number, int mp3,
                                        platform::Canvas* canvas);

// 22 050 Hz 16-bit mono files as above, each encoded at 96 kbit/s to ".mp3" and
// the WAV deleted. Two lines per word: the word and its meaning (skipped).
FERRANQUIST_API int vcGenWordMp3WaveFile(SoundIndexHandle& english, SoundIndexHandle& chinese,
                                         std::string_view word_list, std::string_view output_prefix, int word_count,
                                         int pause_inside_ms, int pause_between_ms, int words_per_file, int ignored,
                                         int readings, int chinese_mode, int spelling_mode, int first_number,
                                         const platform::ProgressBar& progress, platform::Canvas* canvas);

// One MP3 per word found in the English library: output folder (with its
// trailing separator) + the word + ".mp3", 22 050 Hz mono at 96 kbit/s, with an
// ID3 version 1 tag whose title is the word's first 29 bytes. The word is
// upper-cased first (ASCII letters) with the upper-case flag. A word that
// cannot stand as a file name (a separator, "..", a drive) is skipped.
FERRANQUIST_API int vcGenWordMp3WaveFileByWord(SoundIndexHandle& english, SoundIndexHandle& chinese,
                                               std::string_view word_list, std::string_view output_folder,
                                               int word_count, int pause_inside_ms, int pause_between_ms,
                                               int readings, int chinese_mode, int spelling_mode,
                                               const platform::ProgressBar& progress, int upper_case,
                                               platform::Canvas* canvas);

}  // namespace ferranquist
