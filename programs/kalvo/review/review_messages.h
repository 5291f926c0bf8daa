// The review window's texts (GBK), in one table so the window, its session and
// the tests use the same bytes.
#pragma once

#include <string_view>

namespace ReviewMessages {

// 祝贺您,您已经学完这本书了.
inline constexpr std::string_view kCongratulation = "\xD7\xA3\xBA\xD8\xC4\xFA,\xC4\xFA\xD2\xD1\xBE\xAD\xD1\xA7\xCD\xEA\xD5\xE2\xB1\xBE\xCA\xE9\xC1\xCB.";
// 词库文件打开错误.
inline constexpr std::string_view kLibraryOpenError = "\xB4\xCA\xBF\xE2\xCE\xC4\xBC\xFE\xB4\xF2\xBF\xAA\xB4\xED\xCE\xF3.";
// 本书的索引文件打开错误.
inline constexpr std::string_view kIndexOpenError = "\xB1\xBE\xCA\xE9\xB5\xC4\xCB\xF7\xD2\xFD\xCE\xC4\xBC\xFE\xB4\xF2\xBF\xAA\xB4\xED\xCE\xF3.";
// 单词标志文件打开错误.
inline constexpr std::string_view kTagOpenError = "\xB5\xA5\xB4\xCA\xB1\xEA\xD6\xBE\xCE\xC4\xBC\xFE\xB4\xF2\xBF\xAA\xB4\xED\xCE\xF3.";
// 单词标志文件读错误.
inline constexpr std::string_view kTagReadError = "\xB5\xA5\xB4\xCA\xB1\xEA\xD6\xBE\xCE\xC4\xBC\xFE\xB6\xC1\xB4\xED\xCE\xF3.";
// 本书的索引文件读错误.
inline constexpr std::string_view kIndexReadError = "\xB1\xBE\xCA\xE9\xB5\xC4\xCB\xF7\xD2\xFD\xCE\xC4\xBC\xFE\xB6\xC1\xB4\xED\xCE\xF3.";
// 页标志文件打开错误.
inline constexpr std::string_view kPageOpenError = "\xD2\xB3\xB1\xEA\xD6\xBE\xCE\xC4\xBC\xFE\xB4\xF2\xBF\xAA\xB4\xED\xCE\xF3.";
// 页标志文件读错误.
inline constexpr std::string_view kPageReadError = "\xD2\xB3\xB1\xEA\xD6\xBE\xCE\xC4\xBC\xFE\xB6\xC1\xB4\xED\xCE\xF3.";
// 文件读写错误，单词未被删除。
inline constexpr std::string_view kRebuildError = "\xCE\xC4\xBC\xFE\xB6\xC1\xD0\xB4\xB4\xED\xCE\xF3\xA3\xAC\xB5\xA5\xB4\xCA\xCE\xB4\xB1\xBB\xC9\xBE\xB3\xFD\xA1\xA3";
// 单词标志文件写错误.
inline constexpr std::string_view kTagWriteError = "\xB5\xA5\xB4\xCA\xB1\xEA\xD6\xBE\xCE\xC4\xBC\xFE\xD0\xB4\xB4\xED\xCE\xF3.";
// 页标志文件写错误.
inline constexpr std::string_view kPageWriteError = "\xD2\xB3\xB1\xEA\xD6\xBE\xCE\xC4\xBC\xFE\xD0\xB4\xB4\xED\xCE\xF3.";
// 课目录文件写错误，原文件保持不变。
inline constexpr std::string_view kUnitWriteError = "\xBF\xCE\xC4\xBF\xC2\xBC\xCE\xC4\xBC\xFE\xD0\xB4\xB4\xED\xCE\xF3\xA3\xAC\xD4\xAD\xCE\xC4\xBC\xFE\xB1\xA3\xB3\xD6\xB2\xBB\xB1\xE4\xA1\xA3";
// 本书的索引文件写错误，原文件保持不变。
inline constexpr std::string_view kIndexWriteError = "\xB1\xBE\xCA\xE9\xB5\xC4\xCB\xF7\xD2\xFD\xCE\xC4\xBC\xFE\xD0\xB4\xB4\xED\xCE\xF3\xA3\xAC\xD4\xAD\xCE\xC4\xBC\xFE\xB1\xA3\xB3\xD6\xB2\xBB\xB1\xE4\xA1\xA3";
// 保存一切操作结果?
inline constexpr std::string_view kSaveQuestion = "\xB1\xA3\xB4\xE6\xD2\xBB\xC7\xD0\xB2\xD9\xD7\xF7\xBD\xE1\xB9\xFB?";
// 单词初记
inline constexpr std::string_view kTitleFirstLearning = "\xB5\xA5\xB4\xCA\xB3\xF5\xBC\xC7";
// 分组初记
inline constexpr std::string_view kTitleGroupLearning = "\xB7\xD6\xD7\xE9\xB3\xF5\xBC\xC7";
// 单词复习
inline constexpr std::string_view kTitleReview = "\xB5\xA5\xB4\xCA\xB8\xB4\xCF\xB0";
// 学笔记本
inline constexpr std::string_view kTitleNotebook = "\xD1\xA7\xB1\xCA\xBC\xC7\xB1\xBE";
// Kalvo7.0- 单词初记 - 
inline constexpr std::string_view kFirstLearningCaption = "Kalvo7.0- \xB5\xA5\xB4\xCA\xB3\xF5\xBC\xC7 - ";
// 共 
inline constexpr std::string_view kPagesTotalHead = "\xB9\xB2 ";
//  页
inline constexpr std::string_view kPagesTotalTail = " \xD2\xB3";
// 书签
inline constexpr std::string_view kBookMark = "\xCA\xE9\xC7\xA9";
// 代表单词陌生度。鼠标左键点击增加，右键点击减少，也可以直接用数字键设定
inline constexpr std::string_view kDegreeTip = "\xB4\xFA\xB1\xED\xB5\xA5\xB4\xCA\xC4\xB0\xC9\xFA\xB6\xC8\xA1\xA3\xCA\xF3\xB1\xEA\xD7\xF3\xBC\xFC\xB5\xE3\xBB\xF7\xD4\xF6\xBC\xD3\xA3\xAC\xD3\xD2\xBC\xFC\xB5\xE3\xBB\xF7\xBC\xF5\xC9\xD9\xA3\xAC\xD2\xB2\xBF\xC9\xD2\xD4\xD6\xB1\xBD\xD3\xD3\xC3\xCA\xFD\xD7\xD6\xBC\xFC\xC9\xE8\xB6\xA8";
// 临时陌生度，退出后不会被保存
inline constexpr std::string_view kTmpDegreeTip = "\xC1\xD9\xCA\xB1\xC4\xB0\xC9\xFA\xB6\xC8\xA3\xAC\xCD\xCB\xB3\xF6\xBA\xF3\xB2\xBB\xBB\xE1\xB1\xBB\xB1\xA3\xB4\xE6";
// 本页没学过
inline constexpr std::string_view kPageNew = "\xB1\xBE\xD2\xB3\xC3\xBB\xD1\xA7\xB9\xFD";
// 本页刚学的
inline constexpr std::string_view kPageJustLearned = "\xB1\xBE\xD2\xB3\xB8\xD5\xD1\xA7\xB5\xC4";
// 初记：
inline constexpr std::string_view kPageLearnedOn = "\xB3\xF5\xBC\xC7\xA3\xBA";
// 没学过
inline constexpr std::string_view kUnitNew = "\xC3\xBB\xD1\xA7\xB9\xFD";
// 初：
inline constexpr std::string_view kUnitLearnedOn = "\xB3\xF5\xA3\xBA";
// 学习内容：
inline constexpr std::string_view kBookPanelHead = "\xD1\xA7\xCF\xB0\xC4\xDA\xC8\xDD\xA3\xBA";
// 词
inline constexpr std::string_view kWordsTail = "\xB4\xCA";

// The texts the status line is built from.
// 总第·
inline constexpr std::string_view kTotalPageHead = "\xD7\xDC\xB5\xDA ";
// ·页，第·
inline constexpr std::string_view kPageThenGroup = " \xD2\xB3\xA3\xAC\xB5\xDA ";
// ·组
inline constexpr std::string_view kGroupTail = " \xD7\xE9";
// 第·
inline constexpr std::string_view kPageWithinHead = "\xB5\xDA ";
// 新学了·
inline constexpr std::string_view kNewlyLearnedHead = "\xD0\xC2\xD1\xA7\xC1\xCB ";
// ·页
inline constexpr std::string_view kPageSpaced = " \xD2\xB3";
// 共
inline constexpr std::string_view kTotal = "\xB9\xB2";
// 页
inline constexpr std::string_view kPage = "\xD2\xB3";
// 词
inline constexpr std::string_view kWord = "\xB4\xCA";
// 第
inline constexpr std::string_view kOrdinal = "\xB5\xDA";
// 页,
inline constexpr std::string_view kPageComma = "\xD2\xB3,";
// 还有
inline constexpr std::string_view kLeft = "\xBB\xB9\xD3\xD0";
// 主范围:
inline constexpr std::string_view kRangeMain = "\xD6\xF7\xB7\xB6\xCE\xA7:";
// ·临时:
inline constexpr std::string_view kRangeTmp = " \xC1\xD9\xCA\xB1:";
// 页：
inline constexpr std::string_view kUnitPages = "\xD2\xB3\xA3\xBA";
// 主:
inline constexpr std::string_view kShortMain = "\xD6\xF7:";
// ·临:
inline constexpr std::string_view kShortTmp = " \xC1\xD9:";

}  // namespace ReviewMessages
