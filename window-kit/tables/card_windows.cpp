// The card program's windows: the word-file chooser, the word marking list,
// the card options, the card print window, and the dialogs of adding meanings,
// booklet printing and the print file.
// The chooser's drive, folder and file lists and the word list are standard
// list controls that the windows place over their panels. In the word list the
// selection buttons stand on the spots of the making buttons of the same row;
// the window shows one column at a time.
#include "window-kit/tables/skin_tables.h"

namespace window_kit {

namespace {
using K = ControlKind;
constexpr ControlRow kSelectFileRows[] = {
    {K::TitleButton, "btFunction", 0, "btWinHelp", 540, 5, 28, 24, "帮助"},
    {K::TitleButton, "btFunction", 1, "btWinMin", 572, 5, 28, 24, "最小化"},
    {K::TitleButton, "btFunction", 2, "btWinClose", 604, 5, 28, 24, "关闭"},
    {K::Label, "lbFormTitle", 0, "", 20, 42, 300, 26, "选择文件"},
    {K::Label, "lbPrompt", 0, "", 20, 70, 480, 22, "请选择要制作成Ferranquist的单词文件（*.txt）"},
    {K::Panel, "Panel1", 0, "", 16, 96, 484, 250, ""},
    {K::Button, "btFunction", 3, "btDefaultLib", 396, 104, 96, 28, "默认词库"},
    {K::Label, "lbFolders", 0, "", 24, 138, 150, 20, "文件夹"},
    {K::Label, "lbFiles", 0, "", 290, 138, 150, 20, "单词文件"},
    {K::Button, "btFunction", 4, "btNext", 514, 96, 110, 32, "下一步"},
    {K::Button, "btFunction", 5, "btEdit", 514, 136, 110, 32, "编辑文件"},
    {K::Button, "btFunction", 6, "btAppendMean", 514, 176, 110, 32, "补充解释"},
    {K::Button, "btFunction", 7, "btDeleteFile", 514, 216, 110, 32, "删除文件"},
    {K::Button, "btFunction", 8, "btCopy", 514, 256, 110, 32, "拷贝声音"},
    {K::Button, "btFunction", 9, "btRefresh", 514, 296, 110, 32, "刷新"},
    {K::QuietButton, "btFunction", 10, "btExit", 514, 336, 110, 32, "退出"},
    {K::Label, "ImgGo", 0, "", 396, 350, 104, 24, "开始制作 →"},

    {K::Panel, "fmLinks", 0, "", 16, 380, 608, 126, ""},
    {K::Label, "lbGroup", 0, "", 28, 388, 190, 22, "TarvinArvenny网"},
    {K::Label, "lbGroup", 1, "", 232, 388, 190, 22, "TarvinArvenny系列软件"},
    {K::Label, "lbGroup", 2, "", 436, 388, 180, 22, "技术支持"},
    {K::Link, "lbLink", 0, "web-https://www.example.org/", 28, 414, 190, 20, "TarvinArvenny网站"},
    {K::Link, "lbLink", 1, "web-https://www.example.org/books/", 28, 436, 190, 20, "词库下载"},
    {K::Link, "lbLink", 2, "web-https://www.example.org/patches/", 28, 458, 190, 20, "补丁和升级包下载"},
    {K::Link, "lbLink", 3, "web-https://www.example.org/download/", 28, 480, 190, 20, "Tarvin英语软件下载"},
    {K::Link, "lbLink", 4, "help-Kalvo", 232, 414, 190, 20, "Kalvo背单词"},
    {K::Link, "lbLink", 5, "help-Orvenda", 232, 436, 190, 20, "Orvenda单词条"},
    {K::Link, "lbLink", 6, "help-Zumbrevalt", 232, 458, 190, 20, "Zumbrevalt回想测验"},
    {K::Link, "lbLink", 7, "help-Ombrel", 232, 480, 190, 20, "Ombrel词典"},
    {K::Link, "lbLink", 8, "help-Ferranquist", 436, 414, 180, 20, "联机帮助"},
    {K::Link, "lbLink", 9, "mail-support@example.org", 436, 436, 180, 20, "技术支持电子邮件"},
    {K::Link, "lbLink", 10, "help-KALVOFAQ", 436, 458, 180, 20, "常见问题解答"},
};

// The making buttons are 3 to 9 and the selection buttons 10 to 16, so a button and the one on its
// spot differ by 7: btRecordMp3 is 6 and btBatSelect is 13, both at y = 96 + 40 * 3 = 216. Adding
// a button to one column shifts this pairing and the indexes after it. btExit, 17, stands apart at
// 396 and belongs to neither column, so it can stay visible whichever one is shown. The ckSort
// mark is centred on its caption: 449 + 8 = 445 + 12 = 457.
constexpr ControlRow kSelectWordRows[] = {
    {K::TitleButton, "btFunction", 0, "btWinHelp", 560, 5, 28, 24, "帮助"},
    {K::TitleButton, "btFunction", 1, "btWinMin", 592, 5, 28, 24, "最小化"},
    {K::TitleButton, "btFunction", 2, "btWinClose", 624, 5, 28, 24, "关闭"},
    {K::Label, "lbFormTitle", 0, "", 20, 42, 200, 26, "选择单词"},
    {K::Label, "lbHint", 0, "", 20, 70, 480, 22, "请在要制作成“Ferranquist”的单词前面打勾做标记"},
    {K::Button, "btFunction", 3, "btPrintCards", 530, 96, 120, 32, "打印单词卡片"},
    {K::Button, "btFunction", 4, "btPrintBooks", 530, 136, 120, 32, "打印小册子"},
    {K::Button, "btFunction", 5, "btPrintWill", 530, 176, 120, 32, "生成打印文件"},
    {K::Button, "btFunction", 6, "btRecordMp3", 530, 216, 120, 32, "制作MP3"},
    {K::Button, "btFunction", 7, "btRecordCd", 530, 256, 120, 32, "制作WAV"},
    {K::Button, "btFunction", 8, "btRecordMp3Cd", 530, 296, 120, 32, "制作MP3光盘"},
    {K::Button, "btFunction", 9, "btRecordTape", 530, 336, 120, 32, "录制磁带"},
    {K::Button, "btFunction", 10, "btSelectAll", 530, 96, 120, 32, "全部标记"},
    {K::Button, "btFunction", 11, "btClear", 530, 136, 120, 32, "全部不标记"},
    {K::Button, "btFunction", 12, "btReverse", 530, 176, 120, 32, "反向标记"},
    {K::Button, "btFunction", 13, "btBatSelect", 530, 216, 120, 32, "标记选中的"},
    {K::Button, "btFunction", 14, "btBatDeselect", 530, 256, 120, 32, "不标记选中的"},
    {K::Button, "btFunction", 15, "btDeleteWords", 530, 296, 120, 32, "删除标记的词"},
    {K::Button, "btFunction", 16, "btExport", 530, 336, 120, 32, "另存标记的词"},
    {K::QuietButton, "btFunction", 17, "btExit", 530, 396, 120, 32, "退出"},
    {K::Label, "lbTotal", 0, "", 20, 446, 280, 22, ""},
    {K::Checkbox, "ImgCheckbox", 0, "ckSort", 330, 449, 16, 16, ""},
    {K::Label, "lbCheckbox", 0, "", 352, 445, 150, 24, "单词按字母排序"},
};

// Each option group has its own name, so the indexes start at 0 again in ImgOpPaper and
// ImgOpStyle. An option's picture-name place holds its index as text, "0" to "2", not a file name,
// and its caption is the separate lbOp row of the same index. A mark starts 4 pixels below its
// 24-pixel caption row, which centres the two: 78 + 8 = 74 + 12 = 86. The styles step by 28, and
// the last mark ends at 208 + 16 = 224, inside PanelStyle, which ends at 138 + 94 = 232. There is
// no title button here; btCancel is the way out that the table offers.
constexpr ControlRow kPrintCardOpRows[] = {
    {K::Label, "lbPaperFrame", 0, "", 16, 42, 200, 22, "纸张选择"},
    {K::Panel, "PanelPaper", 0, "", 16, 66, 230, 40, ""},
    {K::Option, "ImgOpPaper", 0, "0", 28, 78, 16, 16, ""},
    {K::Label, "lbOpPaper", 0, "", 50, 74, 60, 24, "A4"},
    {K::Option, "ImgOpPaper", 1, "1", 120, 78, 16, 16, ""},
    {K::Label, "lbOpPaper", 1, "", 142, 74, 60, 24, "B5"},
    {K::Label, "lbStyleFrame", 0, "", 16, 114, 200, 22, "卡片形式"},
    {K::Panel, "PanelStyle", 0, "", 16, 138, 230, 94, ""},
    {K::Option, "ImgOpStyle", 0, "0", 24, 152, 16, 16, ""},
    {K::Label, "lbOpStyle", 0, "", 44, 148, 198, 24, "正面单词，背面音标、解释"},
    {K::Option, "ImgOpStyle", 1, "1", 24, 180, 16, 16, ""},
    {K::Label, "lbOpStyle", 1, "", 44, 176, 198, 24, "正面单词和音标，背面解释"},
    {K::Option, "ImgOpStyle", 2, "2", 24, 208, 16, 16, ""},
    {K::Label, "lbOpStyle", 2, "", 44, 204, 198, 24, "单词、音标、解释都在同一面"},
    {K::Label, "lbFontFrame", 0, "", 16, 240, 200, 22, "打印字体"},
    {K::Panel, "PanelFont", 0, "", 16, 264, 230, 64, ""},
    {K::Button, "btFunction", 0, "btFont", 166, 281, 68, 30, "字体"},
    {K::Checkbox, "ImgCheckbox", 0, "ckUppercase", 20, 344, 16, 16, ""},
    {K::Label, "lbCheckbox", 0, "", 42, 340, 150, 24, "单词大写"},
    {K::Button, "btFunction", 1, "btOk", 82, 368, 76, 30, "确定"},
    {K::QuietButton, "btFunction", 2, "btCancel", 170, 368, 76, 30, "取消"},
};

// The list of the sheet's words and its page scroll bar stand over the panel;
// the two page boxes between their captions.
constexpr ControlRow kPrintCardRows[] = {
    {K::Label, "lbFormTitle", 0, "", 20, 42, 200, 26, "卡片打印"},
    {K::Label, "lbHint", 0, "", 20, 70, 520, 22, "请先看\"重要提示\"掌握打印方法，然后再进行打印"},
    {K::Panel, "PanelList", 0, "", 16, 96, 528, 304, ""},
    {K::Label, "lbCurPageNo", 0, "", 20, 406, 150, 22, ""},
    {K::Label, "lbTotal", 0, "", 240, 406, 300, 22, ""},
    {K::Label, "lbFrom", 0, "", 20, 438, 70, 24, "我要从第"},
    {K::Label, "lbTo", 0, "", 146, 438, 90, 24, "页打印到第"},
    {K::Label, "lbPageUnit", 0, "", 292, 438, 30, 24, "页"},
    {K::Button, "btFunction", 0, "btImportantHelp", 16, 466, 112, 30, "重要提示"},
    {K::Button, "btFunction", 1, "btPrint", 196, 466, 112, 30, "打印正面"},
    {K::Button, "btFunction", 2, "btBackOnly", 314, 466, 112, 30, "打印背面"},
    {K::QuietButton, "btFunction", 3, "btExit", 432, 466, 112, 30, "退出"},
};

// The dialogs of a standard border: no title band, the window's own caption.
constexpr ControlRow kAppendMeanRows[] = {
    {K::Label, "lbPrompt", 0, "", 16, 14, 396, 20, "软件将自动为以下文件中没有解释的单词添加解释:"},
    {K::Label, "lbFile", 0, "", 32, 38, 380, 20, ""},
    {K::Label, "lbPrompt", 1, "", 16, 68, 396, 20, "将添加解释后的内容保存为同一文件夹下的以下文件："},
    {K::Button, "btFunction", 0, "btOk", 208, 140, 96, 30, "确定"},
    {K::QuietButton, "btFunction", 1, "btCancel", 316, 140, 96, 30, "取消"},
};

// The two sample pictures share one place; the window shows the one of its format.
constexpr ControlRow kPrintManualOpRows[] = {
    {K::Label, "lbFormatFrame", 0, "", 16, 10, 200, 22, "打印格式"},
    {K::Panel, "PanelFormat", 0, "", 16, 34, 256, 180, ""},
    {K::Option, "ImgOpFormat", 0, "0", 28, 48, 16, 16, ""},
    {K::Label, "lbOpFormat", 0, "", 50, 44, 80, 24, "格式 1"},
    {K::Option, "ImgOpFormat", 1, "1", 144, 48, 16, 16, ""},
    {K::Label, "lbOpFormat", 1, "", 166, 44, 80, 24, "格式 2"},
    {K::Label, "lbPaperFrame", 0, "", 288, 10, 200, 22, "纸张选择"},
    {K::Panel, "PanelPaper", 0, "", 288, 34, 260, 40, ""},
    {K::Option, "ImgOpPaper", 0, "0", 300, 46, 16, 16, ""},
    {K::Label, "lbOpPaper", 0, "", 322, 42, 60, 24, "A4"},
    {K::Option, "ImgOpPaper", 1, "1", 400, 46, 16, 16, ""},
    {K::Label, "lbOpPaper", 1, "", 422, 42, 60, 24, "B5"},
    {K::Label, "lbFontFrame", 0, "", 288, 82, 200, 22, "打印字体"},
    {K::Panel, "PanelFont", 0, "", 288, 106, 260, 64, ""},
    {K::Button, "btFunction", 0, "btFont", 468, 123, 68, 30, "字体"},
    {K::Checkbox, "ImgCheckbox", 0, "ckUppercase", 292, 186, 16, 16, ""},
    {K::Label, "lbCheckbox", 0, "", 314, 182, 150, 24, "单词大写"},
    {K::Button, "btFunction", 1, "btPrint", 340, 230, 96, 32, "打印"},
    {K::QuietButton, "btFunction", 2, "btCancel", 452, 230, 96, 32, "取消"},
};

// The six arrangements step by 22 pixels: option i stands at 156 + 22 * i, so option 5 is at 266
// and ends at 282, six pixels above the panel's end at 142 + 146 = 288. A seventh would need a
// taller panel, lower buttons and a taller window. The caption of each option spells out its order
// of fields, so the index and the text have to stay matched. No row covers the strip from 82,
// where lbFileCaption ends, to lbArrangeFrame at 118.
constexpr ControlRow kFreePrintRows[] = {
    {K::Label, "lbDirCaption", 0, "", 16, 12, 448, 20, "打印文件将存放在以下文件夹中："},
    {K::Label, "lbDir", 0, "", 32, 34, 432, 20, ""},
    {K::Label, "lbFileCaption", 0, "", 16, 62, 448, 20, "打印文件名："},
    {K::Label, "lbArrangeFrame", 0, "", 16, 118, 200, 22, "排列方式"},
    {K::Panel, "PanelArrange", 0, "", 16, 142, 448, 146, ""},
    {K::Option, "ImgOpArrange", 0, "0", 28, 156, 16, 16, ""},
    {K::Label, "lbOpArrange", 0, "", 50, 152, 404, 22, "每行一词，顺序为英文、音标、中文"},
    {K::Option, "ImgOpArrange", 1, "1", 28, 178, 16, 16, ""},
    {K::Label, "lbOpArrange", 1, "", 50, 174, 404, 22, "每行一词，顺序为英文、中文、音标"},
    {K::Option, "ImgOpArrange", 2, "2", 28, 200, 16, 16, ""},
    {K::Label, "lbOpArrange", 2, "", 50, 196, 404, 22, "每行一词，顺序为音标、英文、中文"},
    {K::Option, "ImgOpArrange", 3, "3", 28, 222, 16, 16, ""},
    {K::Label, "lbOpArrange", 3, "", 50, 218, 404, 22, "每两行一词，一行英文一行中文,无音标"},
    {K::Option, "ImgOpArrange", 4, "4", 28, 244, 16, 16, ""},
    {K::Label, "lbOpArrange", 4, "", 50, 240, 404, 22, "每两行一词，一行英文和音标，一行中文"},
    {K::Option, "ImgOpArrange", 5, "5", 28, 266, 16, 16, ""},
    {K::Label, "lbOpArrange", 5, "", 50, 262, 404, 22, "每三行一词，英文、音标中文各占一行"},
    {K::Button, "btFunction", 0, "btHelp", 16, 302, 80, 30, "帮助"},
    {K::Button, "btFunction", 1, "btOk", 266, 302, 96, 30, "确定"},
    {K::QuietButton, "btFunction", 2, "btCancel", 368, 302, 96, 30, "取消"},
};
}  // namespace

// 9600 x 7800 and 9960 x 7260 twips.
const WindowTable kSelectFileFormTable = {"fqinterface", "SelectFileForm", "KalvoFerranquist", "KalvoFerranquist",
                                          640, 520, kSelectFileRows};
// At 15 twips to the pixel, 9960 x 7260 gives 664 x 484, and 9600 x 7800 gives the 640 x 520 of
// the chooser above. The button columns end at 530 + 120 = 650, 14 pixels from the right edge.
const WindowTable kSelectWordFormTable = {"fqinterface", "SelectWordForm", "KalvoFerranquist", "KalvoFerranquist",
                                          664, 484, kSelectWordRows};

// 3615 x 5805 and 8085 x 7500 twips, a little larger for the Chinese captions.
const WindowTable kPrintCardOpFormTable = {"fqinterface", "PrintCardOpForm", "KalvoFerranquist", "KalvoFerranquist",
                                           262, 408, kPrintCardOpRows};
// The twips alone would give 539 x 500; the rows are laid out for 560 x 506, with btExit ending at
// 432 + 112 = 544 and 466 + 30 = 496. The page boxes have gaps of 56 pixels: lbFrom ends at 90 and
// lbTo starts at 146, lbTo ends at 236 and lbPageUnit starts at 292. A longer caption in that line
// narrows the room for a box.
const WindowTable kPrintCardFormTable = {"fqinterface", "PrintCardForm", "KalvoFerranquist", "KalvoFerranquist",
                                         560, 506, kPrintCardRows};

// 6300 x 2850, about 8445 x 4185 and 7200 x 5100 twips.
const WindowTable kAppendMeanFormTable = {"fqinterface", "AppendMeanForm", "自动添加解释", nullptr, 428, 186,
                                          kAppendMeanRows};
// The null heading goes with a window that has no title band: its first Label row spans 10 to 32,
// where a 34-pixel band would lie, and BandTitleRow would take it for the title. ImgOpPaper keeps
// the numbering of the card options, 0 for A4 and 1 for B5. The right and bottom margins are both
// 16: 564 - (452 + 96) and 278 - (230 + 32).
const WindowTable kPrintManualOpFormTable = {"fqinterface", "PrintManualOpForm", "KalvoFerranquist", nullptr, 564,
                                             278, kPrintManualOpRows};
// Here too the rows start at the top, lbDirCaption at 12, because no band is drawn over them. 7200
// x 5100 twips would be 480 x 340; at 344 the buttons, ending at 302 + 30 = 332, keep 12 pixels
// below them.
const WindowTable kFreePrintFormTable = {"fqinterface", "FreePrintForm", "KalvoFerranquist", nullptr, 480, 344,
                                         kFreePrintRows};

}  // namespace window_kit
