/*
 * Turns a point size into a font description.
 */
#include "platform/Font.h"

LOGFONT CreatePointFont(int tenthsOfPoint, std::string_view faceName)
{
    LOGFONT font;
    const int scaled = tenthsOfPoint * kLogPixelsY;
    // Rounds half away from zero: 100 gives 9960 / 720 = 13, so height -13.
    font.lfHeight = -((scaled + (scaled >= 0 ? 360 : -360)) / 720);
    font.lfCharSet = DEFAULT_CHARSET;
    font.SetFaceName(faceName);
    return font;
}
