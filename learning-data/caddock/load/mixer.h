// Choosing the recording source on the sound card's mixer, over ALSA's simple
// mixer: the card's capture-source switch (an enumerated capture control) stands
// for the wave-input line's list control, its items for the sources. Call in
// this order: open, line, control, details, set, close. Failed queries show the
// messages older callers expect; without a card every step after the open fails.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "learning-data/caddock/api.h"

namespace caddock {

CADDOCK_API int vcOpenMixer();              // 0
CADDOCK_API int vcGetRecCtrlLine();         // 1, 0 (message)
CADDOCK_API int vcGetRecSrcCtrl();          // 1, 0 (message when the query failed)
CADDOCK_API int vcInitRecSrcCtrlDetails();  // the item count
CADDOCK_API int vcSetRecordSource(int item);  // 1, 0
CADDOCK_API int vcSetRecSrcMic();             // 1, 0
CADDOCK_API int vcCloseMixer();               // 0

namespace detail {
struct RecordSources {
    int microphone = -1;
    int line_input = -1;
};
// The microphone's and the line input's positions among a source list, looked for
// until both are found.
CADDOCK_API RecordSources find_record_sources(const std::vector<std::string>& source_names);
// The same over the card's sources read one by one (`name_of` false when a
// source cannot be read): a failed read before both are found shows
// "mixerGetLineInfo error. ErrorNo 3" and gives false.
CADDOCK_API bool read_record_sources(int count, const std::function<bool(int index, std::string& name)>& name_of,
                                     RecordSources& found);
}  // namespace detail

}  // namespace caddock
