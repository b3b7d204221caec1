#pragma once
// The pointer shapes the tools and trackers ask for; the view shows them.

enum class CursorShape { arrow, cross, sizeAll, sizeNWSE, sizeNESW, sizeWE, sizeNS, hand, connector };
