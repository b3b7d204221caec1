#pragma once
// The drawing view at work: the actions a user takes on a large drawing
// (click-select, rubber band, drag, arrow-key nudge, undo, a wheel notch),
// each from the input event the view gets to its repaint, with the real
// painting code on an offscreen screen; and the steps of a drag, a rubber
// band and a zoom, and a whole repaint, at 100% and at Zoom to Fit.

class TargetReporter;

// The most one action may take, input and repaint, at 100,000 elements.
inline constexpr double kMaxViewActionSeconds = 0.030;
// The most a whole repaint of the view, a step of a drag or of a rubber
// band may take (a frame at 60 Hz), and a zoom step, at 100% and at Zoom to
// Fit.
inline constexpr double kMaxFrameSeconds = 0.016;
inline constexpr double kMaxZoomStepSeconds = 0.050;

// Registers the view benchmarks; smoke runs them on a small drawing. Needs
// a QApplication.
void RegisterViewBenchmarks(TargetReporter& reporter, bool smoke);
// Closes the view and its document, before the QApplication goes.
void ReleaseViewBenchmarks();
