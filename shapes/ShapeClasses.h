#pragma once
// Enters every shape, line and connector class, and those of the model
// below them, into the class registry. Safe to call more than once.
void RegisterShapeClasses();
