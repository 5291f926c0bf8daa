/*
 * Walks a range of words in passes, skipping the solved ones, and keeps the score, the words left
 * and the status line in step. NextWord goes on from the word on show; when a pass runs out it
 * charges the unsolved words and starts again at the first of them. The caller marks a word with
 * SetSolved before moving on, and feeds Tick during a pause.
 */
#include "programs/kalvo/practice/drill_frame.h"

#include <algorithm>
#include <stdexcept>

namespace practice {

int PassScore(int score, int ended_pass, int words_left, int words) {
    if (words <= 0) return score;
    const long long cost = static_cast<long long>(ended_pass) * words_left * 100;
    // One division at the end rounds only once: score 100, 3 words and 1 left after pass 1 give
    // (300 - 100) / 3 = 66, where 100 - 100 / 3 would give 67. The wide type keeps the products
    // from overflowing.
    const long long left = (static_cast<long long>(score) * words - cost) / words;
    return static_cast<int>(std::clamp<long long>(left, 0, 100));
}

std::string StatusLine(int pass, int words_left, bool spaced) {
    // Each number carries one blank in front, the place of its sign.
    std::string line = "第  " + std::to_string(pass) + " 轮 | 还有";
    if (spaced) return line + "  " + std::to_string(words_left) + " 词";
    return line + " " + std::to_string(words_left) + "词";
}

BoardPicture BoardPictureFor(int score) {
    if (score >= 95) return BoardPicture::img100;
    if (score >= 80) return BoardPicture::imgHappyDog;
    if (score >= 60) return BoardPicture::imgWhyDog;
    return BoardPicture::imgdog;
}

const char* BoardPictureTag(BoardPicture picture) {
    switch (picture) {
    case BoardPicture::img100: return "img100";
    case BoardPicture::imgHappyDog: return "imgHappyDog";
    case BoardPicture::imgWhyDog: return "imgWhyDog";
    case BoardPicture::imgdog: return "imgdog";
    }
    return "imgdog";
}

// The vector gets at least one element because it is built before the check below can throw; a
// negative count would turn into a huge size. Position first - 1 lets the first NextWord begin at
// `first`.
DrillFrame::DrillFrame(int first, int words, bool reviewing_mistakes, bool spaced_status)
    : first_(first), reviewing_mistakes_(reviewing_mistakes), spaced_(spaced_status),
      solved_(static_cast<std::size_t>(std::max(words, 1)), 0), position_(first - 1), words_left_(words) {
    if (words < 1) throw std::invalid_argument("a drill needs at least one word");
}

void DrillFrame::Present(int position) {
    position_ = position;
    status_ = StatusLine(pass_, words_left_, spaced_);  // counts the word on show
    // From here words_left() is one below the number in the line: 5 in the status, 4 here.
    --words_left_;
}

bool DrillFrame::NextWord() {
    if (finished_) return false;
    const int last = first_ + words() - 1;
    for (int p = position_ + 1; p <= last; ++p) {
        if (solved_[p - first_] == 0) {
            Present(p);
            return true;
        }
    }
    // The pass is over: the words still unsolved cost the pass just ended.
    ++pass_;
    // Counted afresh, because Present took one off for each word shown, whether it was answered
    // right or wrong.
    words_left_ = static_cast<int>(std::count(solved_.begin(), solved_.end(), 0));
    // pass_ has already moved on, so the pass to charge is pass_ - 1.
    score_ = PassScore(score_, pass_ - 1, words_left_, words());
    if (words_left_ == 0) {
        finished_ = true;
        return false;
    }
    const auto first_unsolved = std::find(solved_.begin(), solved_.end(), 0) - solved_.begin();
    Present(first_ + static_cast<int>(first_unsolved));
    return true;
}

bool DrillFrame::Tick() {
    // Without this test a tick outside a pause would take the counter below zero.
    if (pause_ticks_ == 0) return false;
    return --pause_ticks_ == 0;
}

}  // namespace practice
