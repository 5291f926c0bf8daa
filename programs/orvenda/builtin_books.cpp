/*
 * Holds a constant table of book classes, each a name with a span over its own array of titles,
 * and hands the whole table out as one span. Nothing is built or freed at run time, and the string
 * literals and arrays last as long as the program. Position carries the meaning: a class or title
 * inserted in the middle shifts the rows of those after it.
 */
#include "programs/orvenda/builtin_books.h"

namespace BuiltinBooks {

namespace {
constexpr const char* kCollege[] = {"四级词汇", "六级词汇", "大学英语词组", "研究生入学考试常用词组",
                                    "2003年研究生入学考试词汇大纲", "同等学历申硕英语统考大纲"};
// Four volumes of the older edition, then four of the new one: new volume n stands at index n + 3.
constexpr const char* kClassic[] = {"经典教材第一册",     "经典教材第二册",     "经典教材第三册",
                                    "经典教材第四册",     "新版经典教材第一册", "新版经典教材第二册",
                                    "新版经典教材第三册", "新版经典教材第四册"};
constexpr const char* kBusiness[] = {"商务英语", "外贸英语(1)", "外贸英语(2)", "外贸英语(3)", "外贸英语(4)", "计算机英语"};
// Level n stands at index n - 1, so the twenty titles must stay in rising order.
constexpr const char* kLevels[] = {"一级词汇",   "二级词汇",   "三级词汇",   "四级词汇",   "五级词汇",
                                   "六级词汇",   "七级词汇",   "八级词汇",   "九级词汇",   "十级词汇",
                                   "十一级词汇", "十二级词汇", "十三级词汇", "十四级词汇", "十五级词汇",
                                   "十六级词汇", "十七级词汇", "十八级词汇", "十九级词汇", "二十级词汇"};
// Two editions of six volumes: new volume n stands at index n + 5, so its first is index 6.
constexpr const char* kPrimary[] = {"小学英语第一册",     "小学英语第二册",     "小学英语第三册",
                                    "小学英语第四册",     "小学英语第五册",     "小学英语第六册",
                                    "新版小学英语第一册", "新版小学英语第二册", "新版小学英语第三册",
                                    "新版小学英语第四册", "新版小学英语第五册", "新版小学英语第六册"};
// The optional volume at index 6 makes the older edition seven titles long, so the new one begins
// at index 7.
constexpr const char* kSecondary[] = {"初中英语第一册",
                                      "初中英语第二册",
                                      "初中英语第三册",
                                      "高中英语第一册",
                                      "高中英语第二册",
                                      "高中英语第三册",
                                      "高中英语第三册（选修）",
                                      "新版初中英语第一册",
                                      "新版初中英语第二册",
                                      "新版初中英语第三册",
                                      "新版高中英语第一册(上)必修",
                                      "新版高中英语第一册(下)必修",
                                      "新版高中英语第二册(上)必修",
                                      "新版高中英语第二册(下)必修",
                                      "新版高中英语第三册(上)必修",
                                      "新版高中英语第三册(下)选修"};
// A class with a single title is still an array, because the span in BookClass is made from one.
constexpr const char* kRoots[] = {"英语单词词根记忆大全"};
constexpr const char* kTopics[] = {"英语单词分类记忆"};
constexpr const char* kMedical[] = {"医学英语"};
constexpr const char* kTitles[] = {"职称英语考试大纲（A级）", "职称英语考试大纲（B级）", "职称英语考试大纲（C级）"};
constexpr const char* kSelfStudy[] = {"高教自考英语"};
constexpr const char* kCorvale[] = {"Corvale英语第一册", "Corvale英语第二册", "Corvale英语第三册", "Corvale英语第四册"};
// The titles carry their own numbers: table n stands at index n - 1.
constexpr const char* kGraduateAbroad[] = {"表1.真题和模拟题类比反义词总词表", "表2.真题和模拟题填空总词表",
                                           "表3.真题和模拟题类比反义主考词表", "表4.No题类比反义词总词表",
                                           "表5.No题填空总词表",               "表6.No题类比反义主考词表",
                                           "表7.机考新词"};
constexpr const char* kStudyAbroad[] = {"最新计算机统计留学英语考试词汇"};
constexpr const char* kBusinessAbroad[] = {"最新计算机统计商科留学考试词汇精选"};
constexpr const char* kInternational[] = {"最新国际英语考试词汇精选"};
constexpr const char* kPublic[] = {"公共英语等级考试一级词汇", "公共英语等级考试二级词汇", "公共英语等级考试三级词汇"};
constexpr const char* kMba[] = {"MBA联考大纲"};

// Each span takes its length from its array, so a title added above needs no count changed here.
// Row 4 of the class list is entry 3, the frequency levels, whose book 0 is "一级词汇".
constexpr BookClass kClasses[] = {
    {"大学英语", kCollege},           {"经典教材词汇", kClassic},          {"商业和计算机英语", kBusiness},
    {"按使用频率分级词汇", kLevels},  {"小学英语", kPrimary},              {"中学英语", kSecondary},
    {"词根记忆法", kRoots},           {"分类词汇", kTopics},               {"医学英语", kMedical},
    {"职称考试英语", kTitles},        {"高教自考英语", kSelfStudy},        {"Corvale英语", kCorvale},
    {"研究生留学考试词汇", kGraduateAbroad}, {"留学英语考试词汇", kStudyAbroad}, {"商科留学考试词汇", kBusinessAbroad},
    {"国际英语考试", kInternational}, {"公共英语等级考试", kPublic},       {"MBA考试", kMba},
};
}  // namespace

// The span points into constant data: the caller owns nothing and may keep it for the whole run.
std::span<const BookClass> Classes() { return kClasses; }

}  // namespace BuiltinBooks
