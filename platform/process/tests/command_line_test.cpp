#include "platform/process/command_line.h"

#include <gtest/gtest.h>

using Args = std::vector<std::string>;

TEST(SplitCommandLine, BlanksSeparateAndQuotesGroup) {
    struct Case {
        const char* line;
        Args arguments;
    } cases[] = {
        {"", {}},
        {"   ", {}},
        {"  selector  ", {"selector"}},
        {"a  b", {"a", "", "b"}},  // two blanks: an empty argument between them
        {"\"/home/li lei/kalvo7/a b.KVR\" y", {"/home/li lei/kalvo7/a b.KVR", "y"}},
        {"\"abc", {"ab"}},  // no closing quote: first and last characters still go
        {"\"\"", {""}},
        {"\"", {""}},       // a lone quote is an empty argument, not a fault
        {"a\"b c\"d e", {"a\"b c\"d", "e"}},  // quotes inside an argument stay
        {"\"a b \" c", {"a b ", "c"}},
        {"a\tb", {"a\tb"}},  // only the blank separates
        {"selector \"\xD5\xC5\xC8\xFD.KVR\" cet4 UnitAuto sel.dat",  // 张三.KVR
         {"selector", "\xD5\xC5\xC8\xFD.KVR", "cet4", "UnitAuto", "sel.dat"}},
        {"digest \xC4\xE3\xBA\xC3.KVR -1 tmpdictdigest.txt",  // 你好.KVR
         {"digest", "\xC4\xE3\xBA\xC3.KVR", "-1", "tmpdictdigest.txt"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::split_command_line(c.line), c.arguments) << '[' << c.line << ']';
    }
}
