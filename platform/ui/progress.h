// A caller's progress bar as the libraries drive it: a range (the desktop's
// message 1025) and positions (message 1026). Either callback may be empty, and
// an empty ProgressBar stands for "no progress bar".
#pragma once

#include <functional>
#include <vector>

namespace platform {

inline constexpr int kProgressSetRangeMessage = 1025;
inline constexpr int kProgressSetPositionMessage = 1026;

// Receives a position within the range.
using ProgressCallback = std::function<void(int position)>;

struct ProgressBar {
    std::function<void(int low, int high)> on_range;
    ProgressCallback on_position;

    void set_range(int low, int high) const {
        if (on_range) on_range(low, high);
    }
    void set_position(int position) const {
        if (on_position) on_position(position);
    }
    explicit operator bool() const { return on_range || on_position; }
};

// For tests: a progress bar that records what it is sent, as the messages would carry it.
class ProgressRecorder {
public:
    struct Step {
        int message;  // kProgressSetRangeMessage or kProgressSetPositionMessage
        int low_or_position;
        int high;  // range only
        friend bool operator==(const Step&, const Step&) = default;
    };

    ProgressBar bar() {
        return {[this](int low, int high) { steps.push_back({kProgressSetRangeMessage, low, high}); },
                [this](int position) { steps.push_back({kProgressSetPositionMessage, position, 0}); }};
    }
    std::vector<int> positions() const {
        std::vector<int> out;
        for (const Step& s : steps) {
            if (s.message == kProgressSetPositionMessage) out.push_back(s.low_or_position);
        }
        return out;
    }

    std::vector<Step> steps;
};

}  // namespace platform
