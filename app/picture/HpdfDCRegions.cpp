// Areas of the PDF surface: solid rectangles and regions, over whole
// pixels, painted over whatever is there.
#include "app/picture/HpdfDC.h"

#include "app/picture/HpdfContent.h"
#include "platform/qt/QtDCConvert.h"

// Solid rectangles and regions become filled paths in page units, placed by pixel corners without
// the half-unit shift of outlines. A region is a tree of shapes: Fillable and its two helpers
// decide whether nested clips can say it, then FillRegion walks it, narrowing the page with ClipTo
// and ClipOutside. The deciders and writers must agree case by case, since the writers don't check
// again. Clips can only shrink, so FillRegion brackets them with SaveGraphics and RestoreGraphics.
void CHpdfDC::FillSolidRect(const CRect& r, COLORREF colour)
{
    const CRect box = r.Normalized();
    SetFill(colour);
    // Sides are subtracted as doubles, so corners far apart can't overflow an int.
    m_content << AreaX(box.left) << AreaY(box.top) << static_cast<double>(box.right) - box.left
              << static_cast<double>(box.bottom) - box.top << "re\nf\n";
}

bool CHpdfDC::FillRgn(const CRgn& region, const LOGBRUSH& brush)
{
    if (brush.hollow)
        return true;
    // Set before any clip is saved, so each nested level inherits the colour and restoring returns
    // to it.
    SetFill(brush.colour);
    if (Fillable(region)) {
        FillRegion(region);
    } else {
        // A combination PDF's clipping cannot say: its outline, worked out.
        WriteQtPath(RegionOutline(region), m_originX, m_originY);
        m_content << "f*\n";
    }
    return true;
}

void CHpdfDC::SaveGraphics()
{
    m_content << "q\n";
    m_pageStates.push_back(m_pageState);
}

void CHpdfDC::RestoreGraphics()
{
    m_content << "Q\n";
    // Q also undoes colours and pen settings written since the matching q; with a stale copy,
    // SetFill would skip an operator the page needs.
    m_pageState = m_pageStates.back();
    m_pageStates.pop_back();
}

// Only builds the path: the caller must end it with a fill or a clip operator. Overwrites m_figure
// for ellipses.
void CHpdfDC::WriteRegionShape(const CRgn& region)
{
    const CRect& r = region.GetRect();
    switch (region.GetKind()) {
    case CRgn::Kind::rect:
        m_content << AreaX(r.left) << AreaY(r.top) << static_cast<double>(r.right) - r.left
                  << static_cast<double>(r.bottom) - r.top << "re\n";
        break;
    case CRgn::Kind::ellipse:
        m_figure.Clear();
        AddEllipse(m_figure, AreaX(r.left), AreaY(r.top), AreaX(r.right), AreaY(r.bottom));
        WritePath(m_figure);
        break;
    case CRgn::Kind::polygon: {
        const std::vector<CPoint>& points = region.GetPoints();
        for (std::size_t i = 0; i < points.size(); ++i)
            m_content << AreaX(points[i].x) << AreaY(points[i].y) << (i == 0 ? "m\n" : "l\n");
        if (!points.empty())
            m_content << "h\n";
        break;
    }
    case CRgn::Kind::empty:
    case CRgn::Kind::combined:
        break;
    }
}

// Which combinations are said by nested clipping: a fill inside the clip
// of one region and outside another's (even-odd against a frame beyond
// the page).
bool CHpdfDC::Fillable(const CRgn& region)
{
    if (region.GetKind() != CRgn::Kind::combined)
        return true;
    const CRgn &a = region.First(), &b = region.Second();
    switch (region.GetCombine()) {
    case CRgn::Combine::unite: return Fillable(a) && Fillable(b);
    case CRgn::Combine::intersect: return Clippable(a) && Fillable(b);
    case CRgn::Combine::subtract: return ClippableOutside(b) && Fillable(a);
    case CRgn::Combine::exclusiveOr:
        // Painted as a without b, then b without a, so each must serve both as fill and as
        // excluded area.
        return ClippableOutside(b) && Fillable(a) && ClippableOutside(a) && Fillable(b);
    }
    return false;
}

bool CHpdfDC::Clippable(const CRgn& region)
{
    if (region.GetKind() != CRgn::Kind::combined)
        return true;
    const CRgn &a = region.First(), &b = region.Second();
    switch (region.GetCombine()) {
    case CRgn::Combine::intersect: return Clippable(a) && Clippable(b);
    case CRgn::Combine::subtract: return Clippable(a) && ClippableOutside(b);
    // Successive clips intersect, so a union can't be built from them.
    default: return false;
    }
}

bool CHpdfDC::ClippableOutside(const CRgn& region)
{
    if (region.GetKind() != CRgn::Kind::combined)
        return true;
    // Outside a union means outside both parts, which two successive clips say.
    return region.GetCombine() == CRgn::Combine::unite && ClippableOutside(region.First())
        && ClippableOutside(region.Second());
}

void CHpdfDC::FillRegion(const CRgn& region)
{
    if (region.GetKind() == CRgn::Kind::empty)
        return;
    if (region.GetKind() != CRgn::Kind::combined) {
        WriteRegionShape(region);
        m_content << "f*\n";
        return;
    }
    const CRgn &a = region.First(), &b = region.Second();
    switch (region.GetCombine()) {
    case CRgn::Combine::unite:
        // Overlaps are painted twice in the same colour, which shows no difference.
        FillRegion(a);
        FillRegion(b);
        break;
    case CRgn::Combine::intersect:
        SaveGraphics();
        ClipTo(a);
        FillRegion(b);
        RestoreGraphics();
        break;
    case CRgn::Combine::subtract:
        SaveGraphics();
        ClipOutside(b);
        FillRegion(a);
        RestoreGraphics();
        break;
    case CRgn::Combine::exclusiveOr:
        SaveGraphics();
        ClipOutside(b);
        FillRegion(a);
        RestoreGraphics();
        // The first clip must be gone here, or b would be filled outside itself. With a over 0 to
        // 10 and b over 5 to 15, the passes paint 0 to 5 and 10 to 15.
        SaveGraphics();
        ClipOutside(a);
        FillRegion(b);
        RestoreGraphics();
        break;
    }
}

void CHpdfDC::ClipTo(const CRgn& region)
{
    switch (region.GetKind()) {
    case CRgn::Kind::empty:
        // A clip without area hides whatever is filled until the restore.
        m_content << "0 0 0 0 re\nW\nn\n";
        return;
    case CRgn::Kind::combined:
        ClipTo(region.First());
        if (region.GetCombine() == CRgn::Combine::intersect)
            ClipTo(region.Second());
        else
            ClipOutside(region.Second());
        return;
    default:
        WriteRegionShape(region);
        m_content << "W*\nn\n";
        return;
    }
}

void CHpdfDC::ClipOutside(const CRgn& region)
{
    switch (region.GetKind()) {
    case CRgn::Kind::empty:
        return;
    case CRgn::Kind::combined:
        ClipOutside(region.First());
        ClipOutside(region.Second());
        return;
    default:
        // The page and a margin, less the region.
        m_content << -1 << -1 << m_pageWidth + 2 << m_pageHeight + 2 << "re\n";
        WriteRegionShape(region);
        // Even-odd: a point in the region lies in both shapes, counts two and is cut away;
        // elsewhere on the page it counts one and stays.
        m_content << "W*\nn\n";
        return;
    }
}
