#pragma once
// The drawing view at work: the actions a user takes on a large drawing
// (click-select, rubber band, drag, arrow-key nudge, undo, a wheel notch),
// each from the input event the view gets to its repaint, with the real
// painting code on an offscreen screen.

class TargetReporter;

// The most one action may take, input and repaint, at 100,000 elements.
inline constexpr double kMaxViewActionSeconds = 0.030;

// Registers the view benchmarks; smoke runs them on a small drawing. Needs
// a QApplication.
void RegisterViewBenchmarks(TargetReporter& reporter, bool smoke);
// Closes the view and its document, before the QApplication goes.
void ReleaseViewBenchmarks();
