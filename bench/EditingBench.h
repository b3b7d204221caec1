#pragma once
// The editing operations on a large drawing: a click that selects, a
// rubber band, moving a selection with its connectors, and undoing it.

class TargetReporter;

// Registers the editing benchmarks; smoke runs them on a small drawing.
void RegisterEditingBenchmarks(TargetReporter& reporter, bool smoke);
