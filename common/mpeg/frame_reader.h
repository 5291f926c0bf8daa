// Finds and reads frames: the sync search with confirmation by the next
// header of the same stream (version, layer, sampling rate) or by a tag or
// the end of the input, the frame body, and for Layer III the main-data reservoir (4096
// bytes, circular) that later frames reach back into through main_data_begin.
// A read error leaves the reader where it was, so the next call resumes.
#pragma once
#include <cstddef>
#include <cstdint>

#include "common/mpeg/bit_reader.h"
#include "common/mpeg/codec_host.h"
#include "common/mpeg/frame_header.h"

namespace brambix::mpeg {

class FrameReader {
 public:
  static constexpr size_t kFrameBufferBytes = 2048;
  static constexpr size_t kReservoirBytes = 4096;

  FrameReader() { reset(); }
  // Empties everything: no sync, no saved header, reservoir holding 0 bytes.
  void reset();

  // Reads the next audio frame (a Layer III frame holding a Xing, Info or
  // VBRI header is passed over): 0, kEndOfInput or another read error.
  int next(CodecHost& host);

  const FrameHeader& header() const { return header_; }
  // The frame after its 4 header bytes: all of it (Layers I, II) or the side
  // information (Layer III), CRC included.
  BitReader frameBits() const { return BitReader(frame_, frameBytes_); }

  // Layer III: points `bits` at main_data_begin bytes before this frame's own
  // main data, `bitCount` bits long. False when the reservoir does not hold
  // that far back (the frame is then silent).
  bool mainData(int mainDataBegin, int bitCount, BitReader& bits);

 private:
  int search(CodecHost& host);
  int readBody(CodecHost& host);
  int confirm(CodecHost& host);
  bool isVbrHeaderFrame() const;

  int state_ = 0;
  bool synced_ = false;
  bool haveWindow_ = false;  // four bytes under examination by the search
  uint32_t window_ = 0;
  bool haveSaved_ = false;
  uint32_t saved_ = 0;

  FrameHeader header_;
  FrameHeader last_;  // the last frame delivered
  bool haveLast_ = false;
  size_t frameBytes_ = 0;     // bytes in frame_
  size_t mainBytes_ = 0;      // Layer III main data of this frame
  size_t mainFirstPiece_ = 0;

  size_t writePosition_ = 0;  // reservoir
  size_t mainStart_ = 0;
  size_t held_ = 0;
  size_t heldBefore_ = 0;

  alignas(8) uint8_t frame_[kFrameBufferBytes + 8] = {};
  alignas(8) uint8_t reservoir_[kReservoirBytes] = {};
  alignas(8) uint8_t main_[kReservoirBytes + 8] = {};
};

}  // namespace brambix::mpeg
