#pragma once
// Enters the drawing model's persistent classes (style primitives, shape
// and element bases, animations, lists, the drawing) into the class
// registry the archive reads objects by. Safe to call more than once.
void RegisterModelClasses();
