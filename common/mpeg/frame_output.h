// Where one frame's subband samples go: the synthesis filters of the output
// channels and the block's PCM buffer, following the channel and quality
// options. The layers hand over one time slot (32 subband samples per
// decoded channel) at a time.
#pragma once
#include <cstdint>

#include "common/mpeg/synthesis.h"

namespace brambix::mpeg {

enum class ChannelRoute {
  kBoth,    // two interleaved channels
  kFirst,   // the first channel only (and every single-channel stream)
  kSecond,  // the second channel only
  kMix,     // one channel holding the mean of both
};

struct FrameOutput {
  SynthesisFilter* filters = nullptr;  // two filters, one per channel
  int16_t* pcm = nullptr;              // the block's buffer
  ChannelRoute route = ChannelRoute::kFirst;
  int shift = 0;                       // down-sampling shift (0, 1, 2)
  int samplesWritten = 0;              // per channel

  int outputChannels() const { return route == ChannelRoute::kBoth ? 2 : 1; }
  bool wantsChannel(int ch) const {
    switch (route) {
      case ChannelRoute::kBoth:
      case ChannelRoute::kMix: return true;
      case ChannelRoute::kFirst: return ch == 0;
      case ChannelRoute::kSecond: return ch == 1;
    }
    return false;
  }

  // One time slot; second may be null for a single-channel stream.
  void slot(const float* first, const float* second);
  // `count` time slots at once (second may be null, as for slot).
  void slots(const float (*first)[32], const float (*second)[32], int count);
  // Zero samples for a number of time slots (a granule without main data).
  void silentSlots(int count);
};

}  // namespace brambix::mpeg
