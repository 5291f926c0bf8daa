// The games: the hub with its word range panel, the falling-words game with its
// game-over board and speed chooser, and the memory-match game. The play field,
// the ship, the missiles, the choice boxes, the cards and the combo boxes are the
// windows' own controls, placed over the rows of their names.
#include "window-kit/tables/skin_tables.h"

namespace window_kit {

namespace {
using K = ControlKind;

// Holds the layouts of the game windows as constant rows: the hub, the falling-words game, its
// game-over board, its speed chooser and the memory-match game. Macros compute the repeated
// places, the rows of the play field and the grid of cards, from an index. Several rows in a
// window may claim the same box, which works only while the window shows one of them at a time.
// The tables at the end give each row list its form name, title and size.
constexpr ControlRow kGameMainRows[] = {
    {K::TitleButton, "btFunction", 6, "btWinClose", 278, 4, 28, 24, "关闭"},
    {K::Label, "lbCurBook", 0, "", 20, 38, 270, 22, ""},
    {K::Label, "Label1", 0, "", 20, 62, 200, 22, "单词范围"},
    {K::Panel, "frmRange", 0, "", 20, 86, 270, 126, ""},
    {K::Label, "lbRange", 0, "", 30, 92, 250, 22, ""},
    {K::Label, "lbDegree", 0, "", 30, 120, 60, 22, "陌生度:"},
    {K::Panel, "cbMin", 0, "", 92, 118, 52, 24, ""},
    {K::Label, "lbTo", 0, "", 150, 120, 22, 22, "到"},
    {K::Panel, "cbMax", 0, "", 174, 118, 52, 24, ""},
    {K::Label, "lbTotal", 0, "", 30, 148, 120, 22, ""},
    {K::Button, "btFunction", 3, "btSelectDate", 30, 174, 116, 30, "按复习日期选"},
    {K::Button, "btFunction", 4, "btSelectGroup", 156, 174, 116, 30, "按分组选"},
    {K::Button, "btFunction", 5, "btSelectUnit", 156, 174, 116, 30, "自由选课"},
    {K::Label, "Label2", 0, "", 20, 224, 200, 22, "游戏形式"},
    {K::Panel, "frmGame", 0, "", 20, 248, 270, 44, ""},
    {K::Option, "ImgOpGameType", 0, "StarWar", 34, 262, 16, 16, ""},
    {K::Label, "lbOpGameType", 0, "", 56, 258, 96, 24, "星际拦截"},
    {K::Option, "ImgOpGameType", 1, "Match", 164, 262, 16, 16, ""},
    {K::Label, "lbOpGameType", 1, "", 186, 258, 96, 24, "无处藏身"},
    {K::Button, "btFunction", 0, "btBegin", 20, 312, 84, 30, "开始"},
    {K::QuietButton, "btFunction", 1, "btHelp", 112, 312, 84, 30, "帮助"},
    {K::QuietButton, "btFunction", 2, "btCancel", 204, 312, 84, 30, "取消"},
};

// Row i of the play field: 1890 + 390 i twips from the top.
#define KALVO_FIELD_ROW(i) {K::Panel, "lbWord", i, "", 40, 126 + 26 * (i), 594, 27, ""}

// The twelve field rows are 26 apart but 27 high, so neighbours overlap by one pixel. Row 11
// starts at 126 + 286 = 412 and ends at 439, within pnField, which ends at 450. pibkTitle begins
// at 388 and covers the lower field, the ship and the choices: row 9 ends at 387 and is clear of
// it, while row 10 reaches 413. What is shown or stacked on top matters there. btBegin and btStop
// share a box, as do btContinue and btPause, and btWinMax and btWinNormal. Each lbChoice letter
// belongs to the piMeaning of the same number.
constexpr ControlRow kStarWarRows[] = {
    {K::TitleButton, "btFunction", 7, "btWinHelp", 640, 4, 28, 24, "帮助"},
    {K::TitleButton, "btFunction", 8, "btWinMin", 672, 4, 28, 24, "最小化"},
    {K::TitleButton, "btFunction", 9, "btWinMax", 704, 4, 28, 24, "最大化"},
    {K::TitleButton, "btFunction", 10, "btWinNormal", 704, 4, 28, 24, "还原"},
    {K::TitleButton, "btFunction", 11, "btWinClose", 736, 4, 28, 24, "关闭"},
    {K::Label, "lbHelp", 0, "", 46, 82, 480, 24, ""},
    {K::Label, "lbSpeed", 0, "", 530, 82, 110, 24, ""},
    {K::Panel, "pnField", 0, "", 30, 112, 614, 338, ""},
    KALVO_FIELD_ROW(0), KALVO_FIELD_ROW(1), KALVO_FIELD_ROW(2), KALVO_FIELD_ROW(3),
    KALVO_FIELD_ROW(4), KALVO_FIELD_ROW(5), KALVO_FIELD_ROW(6), KALVO_FIELD_ROW(7),
    KALVO_FIELD_ROW(8), KALVO_FIELD_ROW(9), KALVO_FIELD_ROW(10), KALVO_FIELD_ROW(11),
    {K::Panel, "ImgShuttle", 0, "", 324, 404, 32, 32, ""},
    {K::Panel, "piMissile", 0, "", 324, 418, 7, 23, ""},
    {K::Panel, "imgBlackMissile", 0, "", 324, 426, 7, 27, ""},
    {K::Label, "lbHitWord", 0, "", 178, 466, 300, 18, ""},
    {K::Label, "lbSpell", 0, "", 42, 474, 130, 22, "在此拼写单词："},
    {K::Panel, "teWord", 0, "", 42, 498, 120, 22, ""},
    {K::Label, "lbChoice", 0, "", 182, 486, 18, 21, "A."},
    {K::Label, "lbChoice", 1, "", 182, 507, 18, 21, "S."},
    {K::Label, "lbChoice", 2, "", 406, 486, 18, 21, "D."},
    {K::Label, "lbChoice", 3, "", 406, 507, 18, 21, "F."},
    {K::Panel, "piMeaning", 0, "", 200, 484, 194, 21, ""},
    {K::Panel, "piMeaning", 1, "", 200, 505, 194, 21, ""},
    {K::Panel, "piMeaning", 2, "", 424, 484, 194, 21, ""},
    {K::Panel, "piMeaning", 3, "", 424, 505, 194, 21, ""},
    {K::Panel, "pibkTitle", 0, "", 30, 388, 614, 158, ""},
    {K::Label, "lbProcess", 0, "", 660, 120, 40, 20, "进度"},
    {K::Panel, "pnProcess", 0, "", 700, 122, 80, 16, ""},
    {K::Label, "lbBlood", 0, "", 660, 146, 40, 20, "生命"},
    {K::Panel, "pnBlood", 0, "", 700, 148, 80, 16, ""},
    {K::Label, "pnHit", 0, "", 660, 176, 120, 22, "击落：0"},
    {K::Label, "pnGoOutWords", 0, "", 660, 200, 120, 22, "总词数：0"},
    {K::Option, "ImgOpMode", 0, "ThinkMean", 666, 244, 16, 16, ""},
    {K::Label, "lbOpMode", 0, "", 686, 240, 96, 24, "词义回想"},
    {K::Option, "ImgOpMode", 1, "Type", 666, 270, 16, 16, ""},
    {K::Label, "lbOpMode", 1, "", 686, 266, 96, 24, "打字练习"},
    {K::Option, "ImgOpMode", 2, "Spell", 666, 296, 16, 16, ""},
    {K::Label, "lbOpMode", 2, "", 686, 292, 96, 24, "拼写练习"},
    {K::Checkbox, "ImgCheckbox", 0, "ByMouse", 676, 326, 16, 16, ""},
    {K::Label, "lbCheckbox", 0, "", 696, 322, 88, 24, "只用鼠标"},
    {K::Button, "btFunction", 0, "btBegin", 676, 372, 96, 30, "开始"},
    {K::Button, "btFunction", 1, "btStop", 676, 372, 96, 30, "停止"},
    {K::Button, "btFunction", 2, "btContinue", 676, 410, 96, 30, "继续"},
    {K::Button, "btFunction", 3, "btPause", 676, 410, 96, 30, "暂停"},
    {K::QuietButton, "btFunction", 4, "btSpeed", 676, 448, 96, 30, "速度"},
    {K::QuietButton, "btFunction", 5, "btExit", 676, 510, 96, 30, "退出"},
};
#undef KALVO_FIELD_ROW

// The picture is 251 wide with 20 on either side, which makes up the window's 291. A picture of
// another width needs the window's width changed and the button centred again.
constexpr ControlRow kLoseRows[] = {
    {K::TitleButton, "btFunction", 1, "btWinClose", 255, 4, 28, 24, "关闭"},
    {K::Panel, "imgLose", 0, "", 20, 44, 251, 226, ""},
    {K::Button, "btFunction", 0, "btOk", 104, 290, 84, 30, "确定"},
};

// The number and the tag are both the speed, from 0, very slow, to 4, very fast. The options
// aren't evenly spaced because the labels differ in width: 22 for one character and 34 for two,
// with 40 for the last. A longer caption therefore pushes every option to its right.
constexpr ControlRow kGameSpeedRows[] = {
    {K::TitleButton, "btFunction", 2, "btWinClose", 261, 4, 28, 24, "关闭"},
    {K::Label, "lbPrompt", 0, "", 20, 40, 250, 24, "请选择游戏速度"},
    {K::Option, "ImgOpSpeed", 0, "0", 20, 90, 16, 16, ""},
    {K::Label, "lbOpSpeed", 0, "", 38, 86, 34, 24, "很慢"},
    {K::Option, "ImgOpSpeed", 1, "1", 74, 90, 16, 16, ""},
    {K::Label, "lbOpSpeed", 1, "", 92, 86, 22, 24, "慢"},
    {K::Option, "ImgOpSpeed", 2, "2", 118, 90, 16, 16, ""},
    {K::Label, "lbOpSpeed", 2, "", 136, 86, 34, 24, "普通"},
    {K::Option, "ImgOpSpeed", 3, "3", 174, 90, 16, 16, ""},
    {K::Label, "lbOpSpeed", 3, "", 192, 86, 22, 24, "快"},
    {K::Option, "ImgOpSpeed", 4, "4", 218, 90, 16, 16, ""},
    {K::Label, "lbOpSpeed", 4, "", 236, 86, 40, 24, "很快"},
    {K::Button, "btFunction", 0, "btOk", 108, 146, 84, 30, "确定"},
    {K::QuietButton, "btFunction", 1, "btCancel", 200, 146, 84, 30, "取消"},
};

// Card k stands in column k % 5 and row k / 5: 1710 and 960 twips apart.
#define KALVO_CARD(k) {K::Panel, "picCard", k, "", 55 + 114 * ((k) % 5), 136 + 64 * ((k) / 5), 112, 63, ""}

// Thirty cards are laid out in five columns and six rows, enough for the largest choice, 6 × 5.
// Card 17 is in column 2 and row 3, at 55 + 228 = 283 and 136 + 192 = 328. Cards are 112 x 63 on
// steps of 114 x 64, which leaves gaps of two pixels across and one down. Card 29 ends at 623
// across, the right edge of ImgBack, and at 519 down, one pixel above its foot. Changing the steps
// or the card size means changing ImgBack too. btBegin and btStop share a box.
constexpr ControlRow kMatchRows[] = {
    {K::TitleButton, "btFunction", 4, "btWinHelp", 640, 4, 28, 24, "帮助"},
    {K::TitleButton, "btFunction", 5, "btWinMin", 672, 4, 28, 24, "最小化"},
    {K::TitleButton, "btFunction", 6, "btWinMax", 704, 4, 28, 24, "最大化"},
    {K::TitleButton, "btFunction", 7, "btWinNormal", 704, 4, 28, 24, "还原"},
    {K::TitleButton, "btFunction", 8, "btWinClose", 736, 4, 28, 24, "关闭"},
    {K::Label, "lbRecord", 0, "", 38, 82, 600, 24, ""},
    {K::Panel, "ImgBack", 0, "", 55, 136, 568, 384, ""},  // down to the last row of cards
    KALVO_CARD(0), KALVO_CARD(1), KALVO_CARD(2), KALVO_CARD(3), KALVO_CARD(4), KALVO_CARD(5),
    KALVO_CARD(6), KALVO_CARD(7), KALVO_CARD(8), KALVO_CARD(9), KALVO_CARD(10), KALVO_CARD(11),
    KALVO_CARD(12), KALVO_CARD(13), KALVO_CARD(14), KALVO_CARD(15), KALVO_CARD(16), KALVO_CARD(17),
    KALVO_CARD(18), KALVO_CARD(19), KALVO_CARD(20), KALVO_CARD(21), KALVO_CARD(22), KALVO_CARD(23),
    KALVO_CARD(24), KALVO_CARD(25), KALVO_CARD(26), KALVO_CARD(27), KALVO_CARD(28), KALVO_CARD(29),
    {K::Label, "Label1", 0, "", 662, 140, 70, 22, "点击次数"},
    {K::Label, "lblClickNum", 0, "", 734, 140, 56, 22, "0"},
    {K::Label, "Label2", 0, "", 662, 166, 70, 22, "计时"},
    {K::Label, "lblTimer", 0, "", 710, 166, 80, 22, "00:00:00"},
    {K::Checkbox, "ImgCheckbox", 0, "Uppercase", 668, 232, 16, 16, ""},
    {K::Label, "lbCheckbox", 0, "", 688, 228, 96, 24, "单词大写"},
    {K::Checkbox, "ImgCheckbox", 1, "Abbreviated", 668, 254, 16, 16, ""},
    {K::Label, "lbCheckbox", 1, "", 688, 250, 96, 24, "截短词义"},
    {K::Option, "ImgOpGrade", 0, "Grade0", 672, 294, 16, 16, ""},
    {K::Label, "lbOpGrade", 0, "", 692, 290, 80, 24, "4 × 3"},
    {K::Option, "ImgOpGrade", 1, "Grade1", 672, 320, 16, 16, ""},
    {K::Label, "lbOpGrade", 1, "", 692, 316, 80, 24, "4 × 5"},
    {K::Option, "ImgOpGrade", 2, "Grade2", 672, 346, 16, 16, ""},
    {K::Label, "lbOpGrade", 2, "", 692, 342, 80, 24, "6 × 5"},
    {K::Button, "btFunction", 0, "btBegin", 676, 400, 96, 30, "开始"},
    {K::Button, "btFunction", 1, "btStop", 676, 400, 96, 30, "停止"},
    {K::QuietButton, "btFunction", 2, "btRule", 676, 438, 96, 30, "规则"},
    {K::QuietButton, "btFunction", 3, "btExit", 676, 510, 96, 30, "退出"},
};
#undef KALVO_CARD
}  // namespace

// The width is that of the choice test's set-up window, as the copied range panel needs; the
// height leaves 17 pixels under the foot buttons, which end at 342.
const WindowTable kGameMainFormTable = {"kalvointerface", "GameMainForm", "Kalvo7.0-Dialog", "单词游戏", 310, 359,
                                        kGameMainRows};
// The rows are placed for exactly this size: the controls at the right end at 700 + 80 = 780, and
// btExit ends at 540. The maximize button gives no second set of places, since the table holds one
// box for each row.
const WindowTable kStarWarFormTable = {"kalvointerface", "StarWarForm", "Kalvo7.0", "星际拦截", 800, 600,
                                       kStarWarRows};
const WindowTable kLoseFormTable = {"kalvointerface", "LoseForm", "Kalvo7.0-Dialog", "游戏结束", 291, 343, kLoseRows};
// The last speed label ends at 236 + 40 = 276, so there are 17 pixels to spare before a longer
// caption needs a wider window.
const WindowTable kGameSpeedFormTable = {"kalvointerface", "GameSpeedForm", "Kalvo7.0-Dialog", "游戏速度", 293, 189,
                                         kGameSpeedRows};
// The counters at the right, lblClickNum and lblTimer, both end at 790, which leaves 10 pixels to
// the window's edge.
const WindowTable kMatchFormTable = {"kalvointerface", "MatchForm", "Kalvo7.0", "无处藏身", 800, 600, kMatchRows};

}  // namespace window_kit
