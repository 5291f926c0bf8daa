// Routing of time slots to the synthesis filters (see frame_output.h).
#include "common/mpeg/frame_output.h"

#include <cstring>

namespace brambix::mpeg {

void FrameOutput::slot(const float* first, const float* second) {
  // One slot gives 32, 16 or 8 samples per channel for shift 0, 1 or 2.
  int perSlot = 32 >> shift;
  switch (route) {
    case ChannelRoute::kBoth:
      // samplesWritten counts per channel, so the interleaved offset is doubled: after 32 samples
      // the first channel goes on at index 64 and the second at 65, both in steps of 2.
      filters[0].synthesize(first, shift, pcm + 2 * samplesWritten, 2);
      filters[1].synthesize(second, shift, pcm + 2 * samplesWritten + 1, 2);
      break;
    case ChannelRoute::kFirst:
      filters[0].synthesize(first, shift, pcm + samplesWritten, 1);
      break;
    case ChannelRoute::kSecond:
      filters[1].synthesize(second, shift, pcm + samplesWritten, 1);
      break;
    case ChannelRoute::kMix: {
      float mean[32];
      // Reads both inputs, so this route must not be chosen for a single-channel stream, where
      // second may be null.
      for (int k = 0; k < 32; ++k) mean[k] = (first[k] + second[k]) * 0.5f;
      filters[0].synthesize(mean, shift, pcm + samplesWritten, 1);
      break;
    }
  }
  samplesWritten += perSlot;
}

void FrameOutput::slots(const float (*first)[32], const float (*second)[32], int count) {
  int perSlot = 32 >> shift;
  switch (route) {
    case ChannelRoute::kBoth:
      filters[0].synthesizeSlots(first, count, shift, pcm + 2 * samplesWritten, 2);
      filters[1].synthesizeSlots(second, count, shift, pcm + 2 * samplesWritten + 1, 2);
      break;
    case ChannelRoute::kFirst:
      filters[0].synthesizeSlots(first, count, shift, pcm + samplesWritten, 1);
      break;
    case ChannelRoute::kSecond:
      filters[1].synthesizeSlots(second, count, shift, pcm + samplesWritten, 1);
      break;
    case ChannelRoute::kMix: {
      // Room for 18 slots, the 576 samples of one granule; the loop and the call below hold count
      // to that.
      float mean[18][32];
      for (int t = 0; t < count && t < 18; ++t)
        for (int k = 0; k < 32; ++k) mean[t][k] = (first[t][k] + second[t][k]) * 0.5f;
      filters[0].synthesizeSlots(mean, count < 18 ? count : 18, shift, pcm + samplesWritten, 1);
      break;
    }
  }
  samplesWritten += perSlot * count;
}

void FrameOutput::silentSlots(int count) {
  int samples = count * (32 >> shift);
  // Clears the PCM directly without running the filters, so their state stays as it was. At shift
  // 0, 18 slots in two channels are 1152 samples, or 2304 bytes.
  std::memset(pcm + samplesWritten * outputChannels(), 0, sizeof(int16_t) * samples * outputChannels());
  samplesWritten += samples;
}

}  // namespace brambix::mpeg
