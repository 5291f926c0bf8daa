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

}  // namespace

void FrameReader::reset() {
  state_ = 0;
  synced_ = false;
  haveWindow_ = false;
  haveSaved_ = false;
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
  uint32_t word = bigEndian32(bytes);
  FrameHeader next;
  if (usableHeader(word, next)) {
    saved_ = word;
    haveSaved_ = true;
    synced_ = true;
    return 0;
  }
  // Not followed by a frame: drop it (and its main data) and search on from
  // these four bytes.
  if (header_.layer == 3) writePosition_ = mainStart_;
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
    if (header_.layer == 3) {
      heldBefore_ = held_;
      held_ = std::min(held_ + mainBytes_, kReservoirBytes);
    }
    return 0;
  }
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
