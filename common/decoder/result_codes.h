// Result codes of the audio decoder, its modules and its property lists. They stay
// inside brambix: no export of the library hands them out.
#pragma once

namespace brambix::decoder {

inline constexpr int kOk = 0;
inline constexpr int kFailure = -1;              // missing optional entry, filter not found, plain module failure
inline constexpr int kOutOfMemory = -100;
inline constexpr int kInvalidParameter = -102;    // missing decoder or record, index out of range, bad position
inline constexpr int kWrongState = -103;          // wrong state, missing module, instance or required entry
inline constexpr int kNoDataYet = -104;           // the input has nothing at the moment: call again
inline constexpr int kWrongVersion = -106;        // module table of another interface version
inline constexpr int kCannotOpen = -500;          // a file cannot be opened for another reason
inline constexpr int kPermissionDenied = -504;
inline constexpr int kNoModuleWithId = -507;
inline constexpr int kNoInputModule = -508;       // no input module accepts the name
inline constexpr int kNoOutputModule = -509;      // also a set-format answer that stops DecoderPlayFrame
inline constexpr int kFileNotFound = -513;
inline constexpr int kEndOfInput = -514;
inline constexpr int kNoCodec = -600;             // no codec module accepts the stream
inline constexpr int kDamagedFrame = -700;        // a damaged frame was skipped: call again
inline constexpr int kNoSuchProperty = -900;
inline constexpr int kPropertyWrongType = -901;

}  // namespace brambix::decoder
