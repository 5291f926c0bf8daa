// The word-list MP3 maker: numbered objects (handles 1 to 19) that read a
// script (21 header lines, then one group of lines per word, each ended by
// "####"), have its words, meanings, sentences and translations spoken through
// the caller's sound center, join them by the script's pattern into one WAV
// file of the script's format, and compress that to an MP3 file with an LRC
// file beside it whose time tags point at each spoken part. Paths are suite
// paths; outputs replace their targets through temporary files.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/api.h"
#include "platform/ui/canvas.h"
#include "platform/ui/progress.h"

namespace brambix {

inline constexpr int kMp3MakerSlots = 19;

// The handle, or -1 when every slot is taken or the script cannot be opened.
BRAMBIX_API std::int32_t vcMp3Maker_Open(std::string_view script_path, std::int32_t sound_center);

// Makes the output WAV of the script's next `group_count` groups (at least
// one); with `compress` also the MP3 and the LRC file, the WAV then deleted.
// The status text goes on the canvas when one is given. The number of groups
// made; -1 when no group is left, the output cannot be created or the script's
// format is not 8 or 16 bits, one or two channels and a positive rate, or, with
// `compress`, when the MP3 or the LRC file could not be made (the WAV then stays).
BRAMBIX_API std::int32_t vcMp3Maker_MakeWaveFile(std::int32_t handle, std::string_view output_wav,
                                                 std::int32_t group_count, std::int32_t compress,
                                                 const platform::ProgressBar& progress, platform::Canvas* canvas);

// The MP3 of the last output WAV (same name, ".mp3"), which is then deleted; the
// MP3's length in ms, or -1.
BRAMBIX_API std::int32_t vcMp3Maker_CompressWaveToMp3(std::int32_t handle, const platform::ProgressBar& progress,
                                                      std::int32_t unused);

// Writes the LRC file from the time file, the times scaled by MP3 length / WAV
// length; 1, or -1 when a file cannot be opened or the lengths are not known.
BRAMBIX_API std::int32_t vcMp3Maker_AdjustLrcFile(std::int32_t handle);

// 0; frees the slot (nothing for a handle that is not open).
BRAMBIX_API std::int32_t vcMp3Maker_Close(std::int32_t handle);

}  // namespace brambix
