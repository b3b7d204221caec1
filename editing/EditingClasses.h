#pragma once
// Enters the selection and every class of the layers below it into the
// class registry: the one call a program makes before it reads a file or
// creates an element. Safe to call more than once.
void RegisterEditingClasses();
