#pragma once
// Texts typed for the engine are taken whole, or refused: every field holds what is typed or
// pasted whole (see platform/edit), and a text longer than the engine reads is told, never
// evaluated cut.
#include <QString>

// True when the engine reads Text whole; else false, after one error message.
bool FitsTheEngine(const QString& Text);
