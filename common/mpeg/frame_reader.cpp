// Frame search and reading (see frame_reader.h). Read states: 0 search for a
// header (or take the saved one), 1 frame body or side information, 2 and 3
// Layer III main data into the reservoir (two pieces where it wraps), 4 check
// that a header follows a frame found by searching.
#include "common/mpeg/frame_reader.h"

#include <algorithm>
#include <cstring>

namespace brambix::mpeg {
namespace {

uint32_t bigEndian32(const uint8_t* b) {
  return (uint32_t(b[0]) << 24) | (uint32_t(b[1]) << 16) | (uint32_t(b[2]) << 8) | uint32_t(b[3]);
}

// A header whose frame fits the frame buffer.
bool usableHeader(uint32_t word, FrameHeader& h) {
  if (!parseHeader(word, h)) return false;
  int bytes = h.frameBytes();
  int first = h.layer == 3 ? h.sideInfoBytes() : bytes - 4;
  return bytes > 4 && first <= bytes - 4 && size_t(bytes) <= FrameReader::kFrameBufferBytes;
}

// Frames of one stream share version, layer and sampling rate; a header
// that changes them starts a new stream and must be confirmed like a
// header found by searching.
bool sameStream(const FrameHeader& a, const FrameHeader& b) {
  return a.version == b.version && a.layer == b.layer && a.sampleRateIndex == b.sampleRateIndex;
}

// An ID3v1 ("TAG") or APE tag after the last frame ends the audio.
bool startsTag(const uint8_t* b) {
  return std::memcmp(b, "TAG", 3) == 0 || std::memcmp(b, "APET", 4) == 0;
}

}  // namespace

void FrameReader::reset() {
  state_ = 0;
  synced_ = false;
  haveWindow_ = false;
  haveSaved_ = false;
  haveLast_ = false;
  held_ = heldBefore_ = 0;
  writePosition_ = mainStart_ = 0;
  frameBytes_ = mainBytes_ = 0;
}

int FrameReader::search(CodecHost& host) {
  if (haveSaved_) {
    haveSaved_ = false;
    if (usableHeader(saved_, header_)) return 0;
    synced_ = false;
    window_ = saved_;
    haveWindow_ = true;
  }
  if (!haveWindow_) {
    uint8_t bytes[4];
    if (int r = host.read(bytes, 4)) return r;
    window_ = bigEndian32(bytes);
    haveWindow_ = true;
  }
  // Slide one byte at a time until the four bytes are an acceptable header.
  while (!usableHeader(window_, header_)) {
    synced_ = false;
    uint8_t byte;
    if (int r = host.read(&byte, 1)) return r;
    window_ = (window_ << 8) | byte;
  }
  haveWindow_ = false;
  return 0;
}

int FrameReader::readBody(CodecHost& host) {
  const int total = header_.frameBytes();
  if (state_ == 1) {
    size_t first = header_.layer == 3 ? size_t(header_.sideInfoBytes()) : size_t(total - 4);
    if (int r = host.read(frame_, first)) return r;
    frameBytes_ = first;
    std::memset(frame_ + first, 0, 8);
    if (header_.layer != 3) return 0;
    mainBytes_ = size_t(total - 4) - first;
    mainStart_ = writePosition_;
    mainFirstPiece_ = std::min(mainBytes_, kReservoirBytes - writePosition_);
    state_ = 2;
  }
  if (state_ == 2) {
    if (mainFirstPiece_)
      if (int r = host.read(reservoir_ + writePosition_, mainFirstPiece_)) return r;
    state_ = 3;
  }
  if (state_ == 3) {
    if (mainBytes_ > mainFirstPiece_)
      if (int r = host.read(reservoir_, mainBytes_ - mainFirstPiece_)) return r;
    writePosition_ = (mainStart_ + mainBytes_) % kReservoirBytes;
  }
  return 0;
}

int FrameReader::confirm(CodecHost& host) {
  uint8_t bytes[4];
  int r = host.read(bytes, 4);
  if (r == kEndOfInput) return 0;  // the last frame of the input counts as good
  if (r) {
    haveSaved_ = false;
    return r;
  }
  if (startsTag(bytes)) {
    // The frame is the last of the stream; the search goes on inside the tag.
    window_ = bigEndian32(bytes);
    haveWindow_ = true;
    return 0;
  }
  uint32_t word = bigEndian32(bytes);
  FrameHeader next;
  bool channelsChange = haveLast_ && last_.channels() != header_.channels();
  if (usableHeader(word, next) && sameStream(header_, next) &&
      (!channelsChange || next.channels() == header_.channels())) {
    saved_ = word;
    haveSaved_ = true;
    synced_ = true;
    return 0;
  }
  // Not followed by a frame: drop it (and its main data) and search on from
  // these four bytes. What the reservoir held no longer joins what follows.
  if (header_.layer == 3) {
    writePosition_ = mainStart_;
    held_ = 0;
  }
  window_ = word;
  haveWindow_ = true;
  synced_ = false;
  return 1;
}

int FrameReader::next(CodecHost& host) {
  for (;;) {
    if (state_ == 0) {
      // Frames that follow one another directly stay synced; only skipped
      // bytes call for a confirmation again.
      if (int r = search(host)) return r;
      // A frame that leaves the stream, or changes its channel count, is
      // taken only when the header after it agrees (one damaged header
      // must not turn a mono frame into a stereo one).
      if (haveLast_ && !(sameStream(last_, header_) && last_.channels() == header_.channels())) synced_ = false;
      state_ = 1;
    }
    if (state_ >= 1 && state_ <= 3) {
      if (int r = readBody(host)) return r;
      state_ = synced_ ? 0 : 4;
    }
    if (state_ == 4) {
      int r = confirm(host);
      if (r < 0) return r;
      state_ = 0;
      if (r == 1) continue;
    }
    if (header_.layer == 3 && isVbrHeaderFrame()) {
      // Xing, Info and VBRI frames describe the stream and carry no audio.
      writePosition_ = mainStart_;
      continue;
    }
    last_ = header_;
    haveLast_ = true;
    if (header_.layer == 3) {
      heldBefore_ = held_;
      held_ = std::min(held_ + mainBytes_, kReservoirBytes);
    }
    return 0;
  }
}

bool FrameReader::isVbrHeaderFrame() const {
  size_t crcBytes = header_.hasCrc ? 2 : 0;
  for (size_t i = crcBytes; i < frameBytes_; ++i)
    if (frame_[i]) return false;  // side information of an audio frame
  auto tagAt = [&](size_t offset, const char* tag) {
    if (offset + 4 > mainBytes_) return false;
    for (size_t i = 0; i < 4; ++i)
      if (reservoir_[(mainStart_ + offset + i) % kReservoirBytes] != uint8_t(tag[i])) return false;
    return true;
  };
  // Xing and Info follow the side information; VBRI stands 32 bytes after the header.
  size_t vbriOffset = 32 > frameBytes_ ? 32 - frameBytes_ : 0;
  return tagAt(0, "Xing") || tagAt(0, "Info") || tagAt(0, "Lame") || tagAt(0, "VBRI") || tagAt(vbriOffset, "VBRI");
}

bool FrameReader::mainData(int mainDataBegin, int bitCount, BitReader& bits) {
  if (heldBefore_ < size_t(mainDataBegin)) return false;
  size_t bytes = std::min<size_t>((size_t(bitCount) + 7) / 8, kReservoirBytes);
  size_t from = (mainStart_ + kReservoirBytes - size_t(mainDataBegin)) % kReservoirBytes;
  size_t firstPiece = std::min(bytes, kReservoirBytes - from);
  std::memcpy(main_, reservoir_ + from, firstPiece);
  std::memcpy(main_ + firstPiece, reservoir_, bytes - firstPiece);
  std::memset(main_ + bytes, 0, 8);
  bits = BitReader(main_, bytes);
  return true;
}

}  // namespace brambix::mpeg
