// The recorder's windows: the choice between one MP3 per word and numbered MP3
// files, the recording windows of numbered files and of one MP3 per word, and
// the tape options and tape playback windows. All keep a normal border
// and caption, so they have no title band; the text boxes, lists, option buttons
// and the progress bar are standard controls that the windows place themselves
// beside the labels here.
#include "window-kit/tables/skin_tables.h"

namespace window_kit {

namespace {
using K = ControlKind;
// The texts start at x = 44, which leaves a column free at their left for the option buttons.
// lbFirm describes one file per word, lbOption several words in one file, where the player can't
// show the word.
constexpr ControlRow kMp3modeRows[] = {
    {K::Label, "lbFirm", 0, "", 44, 46, 360, 58,
     "每个单词制作成一个MP3文件，以单词命名，能显示标题的播放器会显示单词。朗读顺序为：单词、拼读(可选)、单词、解释。"},
    {K::Label, "lbOption", 0, "", 44, 144, 360, 58,
     "可以选择朗读次数、解释和拼读的朗读次数，并可以将多个单词录制成一个文件，但播放器不能显示单词。"},
    {K::Button, "btFunction", 0, "btOk", 188, 220, 100, 32, "确定"},
    {K::QuietButton, "btFunction", 1, "btCancel", 300, 220, 100, 32, "取消"},
};

// Gaps between the rows are room for the window's own controls: 34 to 272 between lbFolder and
// lbFreeSpace, and the strip below lbCReadTimes and lbSpellTimes. The captions 170 wide end at
// 474, which leaves 78 to the edge of fmReading at 552. lbGroupTail is the end of a sentence whose
// number goes before it, so the space left of x = 126 in fmSplit must stay free.
constexpr ControlRow kRecordFileRows[] = {
    {K::Label, "lbFolder", 0, "", 16, 14, 270, 20, "请选择要将录音文件存放在哪个文件夹："},
    {K::Label, "lbFreeSpace", 0, "", 16, 272, 270, 20, "剩余磁盘空间："},
    {K::Label, "lbFileName", 0, "", 304, 14, 240, 20, "录音文件名(无后缀名)："},
    {K::Label, "lbStartNo", 0, "", 304, 74, 100, 22, "起始序号:"},
    {K::Panel, "fmReading", 0, "", 296, 106, 256, 186, ""},
    {K::Label, "lbGapBetweenWords", 0, "", 304, 116, 170, 22, "不同单词之间间隔(秒)"},
    {K::Label, "lbGapInWord", 0, "", 304, 146, 170, 22, "单词和解释之间间隔(秒)"},
    {K::Label, "lbEReadTimes", 0, "", 304, 176, 170, 22, "单词朗读次数"},
    {K::Label, "lbCReadTimes", 0, "", 304, 204, 240, 20, "解释朗读次数："},
    {K::Label, "lbSpellTimes", 0, "", 304, 246, 240, 20, "单词拼读次数："},
    {K::Panel, "fmSplit", 0, "", 8, 300, 544, 62, ""},
    {K::Label, "lbGroupTail", 0, "", 126, 333, 200, 22, "个单词录制成一个文件"},
    {K::Button, "btFunction", 0, "btStartRecord", 312, 418, 120, 32, "开始录制"},
    {K::QuietButton, "btFunction", 1, "btExit", 442, 418, 110, 32, "退出"},
    {K::Button, "btFunction", 2, "btImportantHelp", 16, 418, 80, 32, "帮助"},
};

// The folder and free space labels have the same tops as in kRecordFileRows, with the same gap
// from 34 to 272 between them. The exit button is keyed btEnd here but btExit there, though both
// have index 1.
constexpr ControlRow kMp3ByWordRows[] = {
    {K::Label, "lbFolder", 0, "", 16, 14, 300, 20, "请选择要将录音文件存放在哪个文件夹："},
    {K::Label, "lbFreeSpace", 0, "", 16, 272, 300, 20, "剩余磁盘空间："},
    {K::Button, "btFunction", 0, "btStartRecord", 96, 384, 110, 32, "开始录制"},
    {K::QuietButton, "btFunction", 1, "btEnd", 216, 384, 100, 32, "退出"},
};

// The five label names also occur in kRecordFileRows, but here the spelling count comes before the
// meaning count. Find them by name, not by their place in the table.
constexpr ControlRow kRecordTapeOpRows[] = {
    {K::Label, "lbGapBetweenWords", 0, "", 20, 48, 200, 22, "不同单词之间间隔(秒)"},
    {K::Label, "lbGapInWord", 0, "", 20, 82, 200, 22, "单词和解释之间间隔(秒)"},
    {K::Label, "lbEReadTimes", 0, "", 20, 116, 200, 22, "单词朗读次数"},
    {K::Label, "lbSpellTimes", 0, "", 20, 150, 200, 20, "单词拼读次数："},
    {K::Label, "lbCReadTimes", 0, "", 20, 202, 200, 20, "解释朗读次数："},
    {K::Button, "btFunction", 0, "btOk", 148, 260, 100, 32, "确定"},
    {K::QuietButton, "btFunction", 1, "btCancel", 258, 260, 100, 32, "取消"},
};

// btPause and btContinue have the same rectangle, so they must be shown one at a time and moved
// together. The name lbtotal has a small t, unlike lbTotal in other tables.
constexpr ControlRow kRecordTapeRows[] = {
    {K::Label, "lbHeading", 0, "", 8, 12, 464, 22, "  请用对录线将声卡的输出连接到录音机的输入，就可以录音了。"},
    {K::Label, "lbtotal", 0, "", 16, 206, 200, 22, ""},
    {K::Button, "btFunction", 0, "btStartRecord", 140, 248, 100, 32, "开始"},
    {K::Button, "btFunction", 1, "btPause", 250, 248, 100, 32, "暂停"},
    {K::Button, "btFunction", 2, "btContinue", 250, 248, 100, 32, "继续"},
    {K::QuietButton, "btFunction", 3, "btCancel", 360, 248, 100, 32, "取消"},
};
}  // namespace

// A const at namespace scope is private to its file unless it was first declared extern, so a new
// table needs such a declaration before other files can use it.
const WindowTable kMp3modeFormTable = {"fqinterface", "Mp3modeForm", "KalvoFerranquist", nullptr, 420, 268,
                                       kMp3modeRows};
// The panels end at x = 552 and the lower buttons at y = 450, so 560 x 462 leaves margins of 8 and
// 12.
const WindowTable kRecordFileFormTable = {"fqinterface", "RecordFileForm", "KalvoFerranquist", nullptr, 560, 462,
                                          kRecordFileRows};
const WindowTable kMp3ByWordFormTable = {"fqinterface", "Mp3ByWordForm", "KalvoFerranquist", nullptr, 332, 428,
                                         kMp3ByWordRows};
const WindowTable kRecordTapeOpFormTable = {"fqinterface", "RecordTapeOpForm", "KalvoFerranquist", nullptr, 372, 306,
                                            kRecordTapeOpRows};
const WindowTable kRecordTapeFormTable = {"fqinterface", "RecordTapeForm", "KalvoFerranquist", nullptr, 480, 294,
                                          kRecordTapeRows};

}  // namespace window_kit
