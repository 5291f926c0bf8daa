// PrintSurface: a printed page in twips (1/1440 inch). Texts are placed by
// their top-left corner and measured in the current font; the font is kept
// between steps, each setter changing only its own property, as the layouts
// of the card sheets and booklets expect. Positions are measured from the
// printable area's corner, while Width() and Height() are those of the whole
// sheet of paper. Texts are GBK.
//
// PrinterSurface draws on a QPrinter (a CUPS printer or a PDF file);
// RecordingSurface keeps every step for tests, with measurements that follow
// from the font alone.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QPrinter;
class QPainter;

namespace CardPrint {

// Paper codes of the print jobs.
inline constexpr int kPaperA4 = 9;
inline constexpr int kPaperB5 = 13;  // JIS B5, 182 x 257 mm

struct PrintFont {
    std::string name;  // GBK
    double size = 10;  // points
    bool bold = false;
    bool italic = false;
    bool operator==(const PrintFont&) const = default;
};

class PrintSurface {
public:
    virtual ~PrintSurface() = default;

    // Starts the document on the paper of the code, portrait, single-sided;
    // false when the job cannot begin.
    virtual bool Begin(int paper_code) = 0;
    virtual int Width() const = 0;   // twips, the whole sheet
    virtual int Height() const = 0;

    void SetFontName(std::string_view gbk_name) { font_.name = gbk_name; }
    void SetFontSize(double points) { font_.size = points; }
    void SetFontBold(bool bold) { font_.bold = bold; }
    void SetFontItalic(bool italic) { font_.italic = italic; }
    const PrintFont& Font() const { return font_; }

    virtual int TextWidth(std::string_view gbk) = 0;
    virtual int TextHeight(std::string_view gbk) = 0;
    virtual void DrawText(int x, int y, std::string_view gbk) = 0;
    virtual void DrawLine(int x1, int y1, int x2, int y2) = 0;  // width 1, solid, black
    virtual bool NewPage() = 0;
    virtual bool End() = 0;  // ends the document; false when it failed

private:
    PrintFont font_;
};

class PrinterSurface : public PrintSurface {
public:
    // Prints on the printer as it is set up (a CUPS queue, or PDF output).
    explicit PrinterSurface(std::unique_ptr<QPrinter> printer);
    // Writes a PDF file at the path.
    static std::unique_ptr<PrinterSurface> ToPdf(const std::string& path);
    ~PrinterSurface() override;

    bool Begin(int paper_code) override;
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    int TextWidth(std::string_view gbk) override;
    int TextHeight(std::string_view gbk) override;
    void DrawText(int x, int y, std::string_view gbk) override;
    void DrawLine(int x1, int y1, int x2, int y2) override;
    bool NewPage() override;
    bool End() override;

    QPrinter& Printer() { return *printer_; }

private:
    void ApplyFont();
    double DeviceUnits(int twips) const;

    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QPainter> painter_;
    int width_ = 0, height_ = 0;
    double units_per_twip_ = 1;
};

// One recorded step: a text with the font it was drawn in, a line, or a page end.
struct PrintStep {
    enum class Kind { Text, Line, NewPage, End } kind;
    int x = 0, y = 0, x2 = 0, y2 = 0;
    std::string text;
    PrintFont font;
};

class RecordingSurface : public PrintSurface {
public:
    // A text is 10 twips wide per point of its size and byte (14 for a capital
    // letter) and one size in twips (20 per point) high; the paper is that of
    // the code.
    bool Begin(int paper_code) override;
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    int TextWidth(std::string_view gbk) override;
    int TextHeight(std::string_view gbk) override;
    void DrawText(int x, int y, std::string_view gbk) override;
    void DrawLine(int x1, int y1, int x2, int y2) override;
    bool NewPage() override;
    bool End() override;

    // Steps of each page, the page ends left out.
    std::vector<std::vector<PrintStep>> Pages() const;
    const std::vector<PrintStep>& Steps() const { return steps_; }
    int paper_code = 0;
    bool fail_begin = false;  // tests of a job that cannot begin

private:
    std::vector<PrintStep> steps_;
    int width_ = 0, height_ = 0;
};

// The whole sheet of the paper code in twips.
int PaperWidthTwips(int paper_code);
int PaperHeightTwips(int paper_code);

}  // namespace CardPrint
