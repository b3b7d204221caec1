#pragma once
// Autosave of a large drawing with the editor's own code: a change, then the
// event loop running until the recovery file is on the disk, the longest
// time the editor's thread was kept from its events measured meanwhile.

class TargetReporter;

// The longest the editor's thread may be kept from its events by autosave
// (one frame at 60 Hz), at 100,000 elements.
inline constexpr double kMaxAutosavePauseMs = 16.0;

// Registers the autosave benchmark; smoke runs it on a small drawing. Needs
// a QApplication.
void RegisterAutosaveBenchmarks(TargetReporter& reporter, bool smoke);
// Lets go of its document and files before the QApplication goes.
void ReleaseAutosaveBenchmarks();
