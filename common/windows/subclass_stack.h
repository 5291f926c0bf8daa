// The per-process tables of subclassed windows: a stack of at most N entries.
// Installing pushes; removing takes out the window's own entry (the topmost one
// for that window), wherever it stands, so windows may be released in any order
// and each keeps what was saved for it. Entries carry a `window` member.
#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

namespace brambix {

template <typename Entry, std::size_t Capacity>
class SubclassStack {
public:
    static constexpr std::size_t kCapacity = Capacity;

    // False (nothing kept) when the table is full.
    bool push(Entry entry) {
        if (entries_.size() >= Capacity) return false;
        entries_.push_back(std::move(entry));
        return true;
    }

    // The window's own entry, taken out of the table; nullopt when it has none.
    template <typename Window>
    std::optional<Entry> remove(const Window* window) {
        auto found = std::find_if(entries_.rbegin(), entries_.rend(),
                                  [window](const Entry& e) { return e.window == window; });
        if (found == entries_.rend()) return std::nullopt;
        std::optional<Entry> taken(std::move(*found));
        entries_.erase(std::next(found).base());
        return taken;
    }

    // The window's entry, searched from the first one; null when it has none.
    template <typename Window>
    Entry* find(const Window* window) {
        auto found = std::find_if(entries_.begin(), entries_.end(),
                                  [window](const Entry& e) { return e.window == window; });
        return found == entries_.end() ? nullptr : &*found;
    }

    std::size_t size() const { return entries_.size(); }

private:
    std::vector<Entry> entries_;
};

}  // namespace brambix
