// The practice drills (dictation, sentence cloze) and their score board, and
// the pictures of their own: the faces that wait, praise and warn beside the
// answer box, the pen that follows the typed text, the board's banner and the
// four pictures of the score bands.
#include <cmath>

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include "window-kit/skin_look.h"
#include "window-kit/tables/skin_tables.h"

namespace window_kit {
namespace {

using K = ControlKind;

// 12000 x 9000 twips.
constexpr ControlRow kSpellRows[] = {
    {K::TitleButton, "btFunction", 0, "btWinHelp", 656, 5, 28, 24, "帮助"},
    {K::TitleButton, "btFunction", 1, "btWinMin", 688, 5, 28, 24, "最小化"},
    {K::TitleButton, "btFunction", 2, "btWinMax", 720, 5, 28, 24, "最大化"},
    {K::TitleButton, "btFunction", 3, "btWinNormal", 720, 5, 28, 24, "还原"},
    {K::TitleButton, "btFunction", 4, "btWinClose", 756, 5, 28, 24, "关闭"},
    {K::Button, "btFunction", 5, "btExit", 730, 150, 50, 300, "退出"},
    {K::Label, "lbMsg", 0, "", 60, 80, 400, 24, ""},
    {K::Checkbox, "ImgCheckbox", 0, "Sound", 60, 126, 16, 16, ""},
    {K::Label, "lbCheckbox", 0, "", 80, 122, 120, 24, "单词发声"},
    {K::Checkbox, "ImgCheckbox", 1, "AutoIncDegree", 210, 126, 16, 16, ""},
    {K::Label, "lbCheckbox", 1, "", 230, 122, 200, 24, "拼错则陌生度自动加一"},
    {K::Checkbox, "ImgCheckbox", 2, "ShowMean", 440, 126, 16, 16, ""},
    {K::Label, "lbCheckbox", 2, "", 460, 122, 100, 24, "显示词义"},
    {K::Label, "Label2", 0, "", 560, 121, 60, 24, "陌生度"},
    {K::Label, "ImgDegree", 0, "", 620, 121, 24, 24, ""},
    {K::Label, "Label3", 0, "", 120, 260, 70, 24, "词义："},
    {K::Label, "lbMean", 0, "", 192, 260, 420, 36, ""},
    {K::Label, "Label4", 0, "", 120, 302, 70, 24, "音标："},
    {K::Label, "lbPron", 0, "", 194, 302, 300, 24, ""},
    {K::Label, "pibkContrast", 0, "", 443, 329, 200, 73, ""},
    {K::Label, "imgWhat", 0, "", 51, 402, 60, 50, ""},
    {K::Label, "imgGood", 0, "", 51, 402, 60, 50, ""},
    {K::Label, "imgBad", 0, "", 51, 402, 60, 50, ""},
    {K::Panel, "teWord", 0, "", 174, 462, 345, 34, ""},
    {K::Label, "Label1", 0, "", 122, 520, 600, 24,
     "F2发音，F3显示词义，F4显示/隐藏音标，上下光标键改变陌生程度"},
};

// Waiting, right and wrong faces lie on one spot (53, 399), so one has to be hidden before another
// is shown. The title and exit buttons stand where the dictation window has them, but the checkbox
// Tags differ ("ckShowMean" here, "ShowMean" there), and code serving both windows can't share
// them.
constexpr ControlRow kClozeRows[] = {
    {K::TitleButton, "btFunction", 0, "btWinHelp", 656, 5, 28, 24, "帮助"},
    {K::TitleButton, "btFunction", 1, "btWinMin", 688, 5, 28, 24, "最小化"},
    {K::TitleButton, "btFunction", 2, "btWinMax", 720, 5, 28, 24, "最大化"},
    {K::TitleButton, "btFunction", 3, "btWinNormal", 720, 5, 28, 24, "还原"},
    {K::TitleButton, "btFunction", 4, "btWinClose", 756, 5, 28, 24, "关闭"},
    {K::Button, "btFunction", 5, "btExit", 730, 150, 50, 300, "退出"},
    {K::Label, "lbMsg", 0, "", 62, 82, 511, 24, ""},
    {K::Checkbox, "ImgCheckbox", 0, "ckSoundSentence", 60, 124, 16, 16, ""},
    {K::Label, "lbCheckbox", 0, "", 80, 120, 120, 24, "例句发声"},
    {K::Checkbox, "ImgCheckbox", 1, "ckShowMean", 210, 124, 16, 16, ""},
    {K::Label, "lbCheckbox", 1, "", 230, 120, 120, 24, "显示词义"},
    {K::Label, "lbESentence", 0, "", 98, 200, 600, 49, ""},
    {K::Label, "lbCSentence", 0, "", 98, 264, 600, 39, ""},
    {K::Label, "lbWordMean", 0, "", 178, 344, 270, 44, ""},  // clear of the comparison
    {K::Label, "pibkContrast", 0, "", 458, 338, 200, 73, ""},
    {K::Label, "imgWhat", 0, "", 53, 399, 60, 50, ""},
    {K::Label, "imgGood", 0, "", 53, 399, 60, 50, ""},
    {K::Label, "imgBad", 0, "", 53, 399, 60, 50, ""},
    {K::Panel, "teWord", 0, "", 174, 456, 345, 34, ""},
    {K::Label, "Label1", 0, "", 106, 516, 400, 24, "F2发音提示，F3词义提示，ESC返回"},
};

// 4365 x 5145 twips.
constexpr ControlRow kBoardRows[] = {
    {K::TitleButton, "btFunction", 1, "btWinClose", 255, 4, 28, 24, "关闭"},
    {K::Label, "Image1", 0, "", 26, 80, 140, 44, ""},
    {K::Label, "lbScore", 0, "", 174, 86, 61, 31, ""},
    {K::Label, "img100", 0, "", 26, 142, 242, 116, ""},
    {K::Label, "imgHappyDog", 0, "", 26, 142, 242, 116, ""},
    {K::Label, "imgWhyDog", 0, "", 26, 142, 242, 116, ""},
    {K::Label, "imgdog", 0, "", 26, 142, 242, 116, ""},
    {K::Button, "btFunction", 0, "btOk", 104, 290, 84, 30, "确定"},
};

}  // namespace

// The three tables stand outside the unnamed namespace and ahead of kPracticePictures, which takes
// their addresses.
const WindowTable kSpellFormTable = {"kalvointerface", "SpellForm", "Kalvo7.0", "听写练习", 800, 600, kSpellRows};
// Sizes are in pixels at 15 twips each: 12000 / 15 = 800 and 9000 / 15 = 600.
const WindowTable kClozeFormTable = {"kalvointerface", "ClozeForm", "Kalvo7.0", "填空练习", 800, 600, kClozeRows};
// 4365 / 15 = 291 and 5145 / 15 = 343.
const WindowTable kBoardFormTable = {"kalvointerface", "BoardForm", "Kalvo7.0-Dialog", nullptr, 291, 343, kBoardRows};

namespace {

// Which picture belongs to which window, and its size. The sizes repeat those of the control rows
// and of the blank() calls in the painters, so all three places change together. "piPen" has no
// row in either drill's table; its size stands here and in paint_pen.
const WindowPicture kPracticePictures[] = {
    {&kSpellFormTable, "imgWhat", 60, 50},  {&kSpellFormTable, "imgGood", 60, 50},
    {&kSpellFormTable, "imgBad", 60, 50},   {&kSpellFormTable, "piPen", 31, 29},
    {&kClozeFormTable, "imgWhat", 60, 50},  {&kClozeFormTable, "imgGood", 60, 50},
    {&kClozeFormTable, "imgBad", 60, 50},   {&kClozeFormTable, "piPen", 31, 29},
    {&kBoardFormTable, "Image1", 140, 44},  {&kBoardFormTable, "img100", 242, 116},
    {&kBoardFormTable, "imgHappyDog", 242, 116}, {&kBoardFormTable, "imgWhyDog", 242, 116},
    {&kBoardFormTable, "imgdog", 242, 116},
};

// The dark grey shared by the pencil and the dog for outlines and dark parts.
const QColor kInk(0x33, 0x33, 0x33);

// Every painter below starts from this canvas, so whatever it leaves unpainted lets the window's
// skin show through.
QImage blank(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels; without the fill, stray colours would show around
    // the drawing.
    image.fill(Qt::transparent);
    return image;
}

// A round badge with its mark: a question while the drill waits, a tick for a
// right answer, a cross for a wrong one.
enum class Mark { Question, Tick, Cross };
// The circle is 46 across from (7, 2), so its centre is (30, 25), the middle of the 60 x 50
// picture. Its outline, 2 wide, adds 1 on each side and reaches from 1 to 49 in height, just
// inside the canvas.
QImage paint_face(Mark mark) {
    QImage image = blank(60, 50);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Green for the tick, red for the cross, and amber for the question, which is the fall-through
    // case.
    const QColor fill = mark == Mark::Tick ? QColor(0x2E, 0xA0, 0x4A) : mark == Mark::Cross ? QColor(0xD6, 0x3B, 0x2F)
                                                                                            : QColor(0xF2, 0xB1, 0x1E);
    p.setPen(QPen(fill.darker(130), 2));
    p.setBrush(fill);
    p.drawEllipse(QRectF(7, 2, 46, 46));
    p.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // drawPath fills even an open path, so the brush is cleared to leave the tick a bare stroke.
    p.setBrush(Qt::NoBrush);
    switch (mark) {
    case Mark::Tick: {
        QPainterPath tick;
        tick.moveTo(19, 26);
        tick.lineTo(27, 34);
        tick.lineTo(42, 16);
        p.drawPath(tick);
        break;
    }
    case Mark::Cross:
        p.drawLine(QPointF(21, 14), QPointF(39, 36));
        p.drawLine(QPointF(39, 14), QPointF(21, 36));
        break;
    case Mark::Question: {
        QFont font = look::CaptionFont(34, true);
        p.setFont(font);
        p.setPen(Qt::white);
        // Centred in the circle's own rectangle; move the two together.
        p.drawText(QRectF(7, 2, 46, 46), Qt::AlignCenter, "?");
        break;
    }
    }
    return image;
}

// A pencil lying at a slant, its point at the bottom left.
QImage paint_pen() {
    QImage image = blank(31, 29);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The pencil is drawn lying along the x axis with its point at the origin. Moving first and
    // rotating second turns it about that point, which stays at (3, 26). With y growing downwards,
    // -40 degrees lifts the far end: the axis end at 35 lands near (30, 3.5).
    p.translate(3, 26);
    p.rotate(-40);
    p.setPen(QPen(kInk, 1));
    QPainterPath point;
    point.moveTo(0, 0);
    point.lineTo(8, -4);
    point.lineTo(8, 4);
    // Closing the path gives the wooden tip an outline on its base as well.
    point.closeSubpath();
    p.setBrush(QColor(0xF1, 0xD7, 0xA6));
    p.drawPath(point);
    p.setBrush(kInk);
    p.drawEllipse(QRectF(0, -1, 2.5, 2));
    p.setBrush(QColor(0xF2, 0xB1, 0x1E));
    // The parts join end to end along the axis: tip 0 to 8, barrel 8 to 30, rubber 30 to 35.
    p.drawRect(QRectF(8, -4, 22, 8));
    p.setBrush(QColor(0xE8, 0x8F, 0x9A));
    p.drawRect(QRectF(30, -4, 5, 8));
    return image;
}

// The ribbon runs from y 6 to 38, with both ends notched 12 inwards at mid-height (y 22).
QImage paint_banner() {
    QImage image = blank(140, 44);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath ribbon;
    ribbon.moveTo(0, 6);
    ribbon.lineTo(140, 6);
    ribbon.lineTo(128, 22);
    ribbon.lineTo(140, 38);
    ribbon.lineTo(0, 38);
    ribbon.lineTo(12, 22);
    ribbon.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xC6, 0x2F, 0x2F));
    p.drawPath(ribbon);
    // The ribbon was painted without a pen; text is drawn with the pen, so it needs one again.
    p.setPen(QColor(0xFF, 0xF2, 0xC8));
    p.setFont(look::CaptionFont(18, true));
    p.drawText(QRectF(0, 6, 140, 32), Qt::AlignCenter, QString::fromUtf8("本次成绩"));
    return image;
}

// A five-pointed star around the centre.
QPainterPath star(QPointF centre, double outer) {
    QPainterPath path;
    // Ten corners, 36 degrees apart, alternate between the outer radius and 0.45 of it. The start
    // at -90 degrees is the top, as y grows downwards. For centre (121, 46) and outer 34, corner 0
    // is (121, 12) and corner 1, at radius 15.3, is about (130, 33.6).
    for (int i = 0; i < 10; ++i) {
        const double radius = i % 2 ? outer * 0.45 : outer;
        const double angle = -M_PI / 2 + i * M_PI / 5;
        const QPointF at(centre.x() + radius * std::cos(angle), centre.y() + radius * std::sin(angle));
        // The first corner must be a moveTo: a lineTo on an empty path would begin at (0, 0) and
        // draw a stray edge.
        i ? path.lineTo(at) : path.moveTo(at);
    }
    path.closeSubpath();
    return path;
}

// The score pictures: three stars for the best band, then a dog that is
// happy, puzzled or sad, each with its word of praise or comfort.
enum class Mood { Happy, Puzzled, Sad };

// Painted from back to front, since each shape covers the ones before it: the head hides the inner
// edges of the ears, and the muzzle lies over the head. The dog keeps to the left half, up to x
// 102, which leaves the right half for the words. The painter's pen, brush and font are left
// changed, differently for each mood.
void draw_dog(QPainter& p, Mood mood) {
    const QColor fur(0xC8, 0x8A, 0x4B), ear(0x8A, 0x55, 0x2A);
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(ear);  // the ears hang beside the head
    p.drawEllipse(QRectF(18, 24, 22, 50));
    p.drawEllipse(QRectF(80, 24, 22, 50));
    p.setBrush(fur);
    p.drawEllipse(QRectF(28, 14, 64, 80));
    p.setBrush(QColor(0xF3, 0xDE, 0xC0));  // the muzzle
    p.drawEllipse(QRectF(42, 56, 36, 30));
    p.setBrush(kInk);
    p.drawEllipse(QRectF(54, 58, 12, 9));  // the nose
    // Eyes: round when happy or sad, one raised when puzzled.
    p.drawEllipse(QRectF(43, mood == Mood::Puzzled ? 36 : 40, 8, 9));
    // Still filled with the nose's brush, like the other eye. For the puzzled dog that other eye
    // stands at 36, 4 higher than this one.
    p.drawEllipse(QRectF(69, 40, 8, 9));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kInk, 2, Qt::SolidLine, Qt::RoundCap));
    switch (mood) {
    case Mood::Happy:
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. From
        // 200 through 140 degrees runs along the bottom of the ellipse to 340, which makes a
        // smile.
        p.drawArc(QRectF(48, 64, 24, 16), 200 * 16, 140 * 16);
        p.setBrush(QColor(0xE8, 0x5D, 0x75));  // the tongue
        p.setPen(QPen(kInk, 1));
        // Drawn after the mouth so that it covers the middle of the line, whose lowest point is at
        // y 80.
        p.drawEllipse(QRectF(55, 75, 10, 10));
        break;
    case Mood::Puzzled:
        p.drawLine(QPointF(52, 78), QPointF(68, 76));
        p.setFont(look::CaptionFont(22, true));
        p.setPen(QColor(0x2B, 0x6C, 0xB0));
        // Beside the head, from x 92 to 116, ending before the words begin at 118.
        p.drawText(QRectF(92, 0, 24, 30), Qt::AlignCenter, "?");
        break;
    case Mood::Sad:
        // From 20 to 160 degrees is the top of the ellipse, so the mouth turns down.
        p.drawArc(QRectF(50, 76, 20, 12), 20 * 16, 140 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x5C, 0xA8, 0xE6));  // a tear
        p.drawEllipse(QRectF(44, 52, 5, 8));
        break;
    }
}

// "img100" is finished in its own branch with stars and a caption below; the other names share the
// layout of a dog on the left and words on the right.
QImage paint_score_picture(std::string_view name) {
    QImage image = blank(242, 116);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    if (name == "img100") {
        p.setPen(QPen(QColor(0xB0, 0x7A, 0x0C), 1.5));
        p.setBrush(QColor(0xF7, 0xC5, 0x2E));
        // The lowest star points reach about y 75, clear of the caption that begins at 86.
        p.drawPath(star({67, 54}, 26));
        p.drawPath(star({121, 46}, 34));
        p.drawPath(star({175, 54}, 26));
        p.setFont(look::CaptionFont(24, true));
        p.setPen(QColor(0xC6, 0x2F, 0x2F));
        p.drawText(QRectF(0, 86, 242, 30), Qt::AlignCenter, QString::fromUtf8("太棒了！"));
        return image;
    }
    // Any name other than the two tested gives the sad dog. That is how "imgdog" gets here, and a
    // new score name would also end up as the sad dog unless it is given a test of its own.
    const Mood mood = name == "imgHappyDog" ? Mood::Happy : name == "imgWhyDog" ? Mood::Puzzled : Mood::Sad;
    draw_dog(p, mood);
    const char* words = mood == Mood::Happy ? "真不错！" : mood == Mood::Puzzled ? "还要加油！" : "再练一遍吧";
    const QColor colour = mood == Mood::Happy     ? QColor(0x2E, 0x8B, 0x3E)
                          : mood == Mood::Puzzled ? QColor(0x2B, 0x6C, 0xB0)
                                                  : QColor(0x6A, 0x5A, 0x8C);
    p.setFont(look::CaptionFont(20, true));
    // Needed after draw_dog, which leaves no pen at all for the sad dog; the words would not
    // appear.
    p.setPen(colour);
    p.drawText(QRectF(118, 30, 124, 50), Qt::AlignCenter, QString::fromUtf8(words));
    return image;
}

}  // namespace

// The span looks into a static array, so it stays valid while the program runs and the caller
// frees nothing.
std::span<const WindowPicture> PracticePictures() { return kPracticePictures; }

// The name alone picks the picture, so both drills get the same faces and pen. Names are compared
// exactly, with case: "imgdog" but "imgHappyDog". A new picture needs an entry in
// kPracticePictures and a branch here.
QImage PaintPracticePicture(std::string_view name) {
    if (name == "imgWhat") return paint_face(Mark::Question);
    if (name == "imgGood") return paint_face(Mark::Tick);
    if (name == "imgBad") return paint_face(Mark::Cross);
    if (name == "piPen") return paint_pen();
    if (name == "Image1") return paint_banner();
    if (name == "img100" || name == "imgHappyDog" || name == "imgWhyDog" || name == "imgdog")
        return paint_score_picture(name);
    // An unknown name gives a null image, which the caller can tell by isNull().
    return {};
}

}  // namespace window_kit
