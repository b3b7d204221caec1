#pragma once
// Multi-line text inside the bounds of its element. The text is one string
// whose lines are separated by CR LF; on screen each line is drawn with the
// surface's text output, in SVG the text becomes one text element with one
// tspan per line, placed with the measurements of the last layout.
//
// A text shape draws no frame and no background: its pen is never used and
// its brush starts unfilled.

#include "model/SvgShape.h"
#include "model/kvFont.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CSvgShapeText;

// One line of a text shape, without its line break.
class CSvgTextLine {
public:
    explicit CSvgTextLine(std::string text) : m_strText(std::move(text)) { }

    const std::string& GetTextString() const { return m_strText; }
    int GetWidth() const { return m_nWidth; }

    // The width of the line in the surface's selected font; kept for the SVG.
    int Measure(CDC* dc);
    // Shares 0.75 of a unit out per blank, then writes the line at (x, y) by
    // the surface's text alignment.
    void Draw(CDC* dc, int x, int y) const;
    // The line's tspan, its baseline at y, its x from the text shape's
    // justification and laid-out block.
    void AppendSvg(TextAppender& out, int depth, int y, const CSvgShapeText& shape) const;
    std::string GetSvg(int depth, int y, const CSvgShapeText& shape) const;

private:
    std::string m_strText;
    int m_nWidth { 0 };
};

class CSvgShapeText : public CSvgShape {
    DECLARE_SERIAL(CSvgShapeText)
public:
    enum Justify : int { justifyLeft = 0, justifyRight = 1, justifyCentre = 2 };
    enum VAlign : int { alignTop = 0, alignMiddle = 1, alignBottom = 2 };

    CSvgShapeText();
    ~CSvgShapeText() override;

    void Store(CArchive& ar) const override;
    void Load(CArchive& ar) override;
    CSvgShapeText* GetText() override { return this; }
    const CSvgShapeText* GetText() const override { return this; }
    bool HasText() const override { return true; }
    void AppendSvg(TextAppender& out, int left, int top, int right, int bottom, int depth) override;
    // A text has no outline: this only places the bounds.
    void DrawOutline(CDC* dc, int x1, int y1, int x2, int y2) override;
    void DrawShape(CDC* dc, int left, int top, int right, int bottom) override;
    // The laid-out lines when the last layout is for these bounds, else as
    // far as lines of this many bytes in the font can reach.
    CRect GetPaintBounds(int left, int top, int right, int bottom) const override;

    // Calls the visitor's VisitText (the Edit text command's dialog).
    virtual bool AcceptText(CSvgShapeVisitor& visitor);
    // The laid-out block inflated by 2 on every side.
    virtual CRect GetTextRect() const;
    virtual int GetTextRight() const { return m_rcText.right; }
    virtual int GetTextLeft() const { return m_rcText.left; }
    virtual int GetTextBottom() const { return m_rcText.bottom; }
    virtual int GetTextTop() const { return m_rcText.top; }

    const std::string& GetTextString() const { return m_strText; }
    void SetTextString(std::string text);
    int GetJustify() const { return m_nJustify; }
    void SetJustify(int justify) { m_nJustify = justify; }
    int GetVAlign() const { return m_nVAlign; }
    void SetVAlign(int vAlign) { m_nVAlign = vAlign; }
    const kvFont* GetFont() const { return &m_font; }
    kvFont* GetFont() { return &m_font; }

    bool IsBold() const { return m_font.IsBold(); }
    bool IsItalic() const { return m_font.IsItalic(); }
    bool IsUnderline() const { return m_font.IsUnderline(); }
    void SetBold(bool bold) { m_font.SetBold(bold); }
    void SetItalic(bool italic) { m_font.SetItalic(italic); }
    void SetUnderline(bool underline) { m_font.SetUnderline(underline); }

    const std::vector<CSvgTextLine>& GetLines() const { return m_lines; }
    // The last layout's results.
    int GetLineHeight() const { return m_nLineHeight; }
    int GetDescent() const { return m_nDescent; }
    const CRect& GetTextBlock() const { return m_rcText; }
    const CRect& GetBounds() const { return m_rcBounds; }
    // Whether the last layout is the one the SVG of these (placed) bounds
    // needs, so it is written without measuring again.
    bool IsLayoutCurrent(const CRect& bounds) const;

private:
    void SplitLines();
    // Lays the lines out in m_rcBounds with the font the surface has selected.
    void LayOut(CDC* dc);
    // Lays the text out for the SVG on a measuring surface.
    void LayOutForSvg(const CRect& bounds);
    void DrawLines(CDC* dc) const;

    std::int32_t m_nJustify { justifyCentre };
    std::int32_t m_nVAlign { alignMiddle };
    int m_nLineHeight { 0 };
    CRect m_rcText;
    CRect m_rcBounds;
    // By value: every text has exactly one, and loading is spared an
    // allocation per text.
    kvFont m_font;
    int m_nDescent { 0 };
    std::string m_strText;
    std::vector<CSvgTextLine> m_lines;

    // What the last layout was made from, to tell whether it still holds.
    bool m_bLaidOut { false };
    LOGFONT m_layoutFont;
    std::int32_t m_nLayoutVAlign { alignMiddle };
};

// The lines of a text: split at line feeds, each dropping the carriage
// return just before its line feed; n breaks give n + 1 lines.
std::vector<std::string> SplitTextLines(std::string_view text);
