// The learner's own dictionary, "userdict.mdb" in the program folder: an SQLite
// database (the file keeps its old name) with the table "english" (word, mean)
// and the index "EnglishIdx" on word, which learners fill with their own tools.
// The program only reads it: it is opened read-only, shared with other programs,
// and every word reaches it as a bound parameter. Words and meanings are UTF-8
// in the file and GBK in the program. A word matches without regard to ASCII
// letter case, an exact match first; an empty or missing meaning counts as no
// meaning, so the main dictionary answers instead.
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace DataAccess {

inline constexpr std::string_view kUserDictionaryFile = "userdict.mdb";

class UserDictionary {
public:
    UserDictionary() = default;
    UserDictionary(const UserDictionary&) = delete;
    UserDictionary& operator=(const UserDictionary&) = delete;
    ~UserDictionary();

    // False for a missing, locked or damaged file or one without the table.
    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const { return lookup_ != nullptr; }
    // The meaning of the GBK word (GBK); none when it is not there.
    std::optional<std::string> Meaning(std::string_view word);

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* lookup_ = nullptr;
};

// The program's user dictionary: opened once by the start, in the program
// folder; a failure sets DICMAIN::UserDictUnusable and nothing else.
void OpenUserDictionary();
void CloseUserDictionary();
std::optional<std::string> GetUserMeaning(std::string_view word);

}  // namespace DataAccess
