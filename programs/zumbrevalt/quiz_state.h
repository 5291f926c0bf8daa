// QuizState: the quiz program's state, shared by its windows: the installation
// and the learner, the mode and the book, the book's tags and index in memory
// (the same field names as the strip's state, filled by the same loader), the
// words of the quiz about to run, the sound flags and how the last quiz ended.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class QuizModes : std::int32_t {
    TaskFile = 0,  // a book's quiz, started by the main program
    Estimate = 1,  // "Evaluate": the vocabulary-size estimate
    AutoTest = 2,  // "AutoTest": the re-test of due records, started by the tray launcher
};

struct QuizState {
    std::string AppPath;   // the installation folder, without a trailing '/'
    std::string SkinRoot;  // AppPath + "/kalvointerface"
    std::int32_t AudioReady = 0;
    bool SpeechReady = false;
    bool SoundLibFound = false;
    std::string LearnerName;  // GBK
    std::string UserFolder;   // "<name>.kvr"; "" when there is none
    QuizModes QuizMode = QuizModes::TaskFile;
    std::string CurBook;
    std::string CurBookTitle;  // GBK; "" in AutoTest mode
    bool IsNotebook = false;
    std::vector<std::uint32_t> WordTags;  // 100 header words, then one tag per word
    std::vector<std::int32_t> BookIndex;  // the library offset of each word
    std::int32_t BookWordCount = 0;
    std::vector<std::int32_t> DueWords;  // part 2 of the set-up window
    std::int32_t DueWordCount = 0;
    std::vector<std::int32_t> TestWords;  // word numbers in asking order
    std::int32_t TestWordCount = 0;
    std::int32_t PoolSize = 0;
    bool WordSoundOn = false;
    std::int32_t AskPos = 0;
    std::int32_t CurWordOffset = 0;
    bool QuizFinished = false;  // the last round was completed, and its misses recorded
    std::string WrittenRecord;  // the re-test record the last quiz wrote, "" for none
    bool QuizWindowReady = false;
};

// The program's one state.
QuizState& Quiz();
