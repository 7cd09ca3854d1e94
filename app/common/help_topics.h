#pragma once
// The topics of the program's help file that its windows open, each named once. The manual's
// topics table (doc/manual/topics.txt) says where each one leads.
#include <QString>

#include <array>

// The program's help file: the manual's contents page beside the program.
QString AppHelpFile();

inline constexpr int HelpContents = 0;       // F1, the keypads' Help keys
inline constexpr int HelpVariables = 3;      // the Variables page and the set-variable dialog
inline constexpr int HelpConstants = 8;      // the Constants page
inline constexpr int HelpTape = 21;          // the Tape page
inline constexpr int HelpMatrix = 38;        // the matrix window
inline constexpr int HelpMatrixPrompt = 39;  // the matrix window's prompt for r, n or f(A)
// The graphics page's Help, by plot kind: curve, contours, colour shading, surface, polar.
inline constexpr std::array<int, 5> HelpPlotKinds = {10, 18, 19, 20, 22};

// Every topic above, for the check that the manual has each of them.
inline constexpr std::array<int, 11> AppHelpTopics = {
    HelpContents,     HelpVariables,    HelpConstants,    HelpTape,
    HelpMatrix,       HelpMatrixPrompt, HelpPlotKinds[0], HelpPlotKinds[1],
    HelpPlotKinds[2], HelpPlotKinds[3], HelpPlotKinds[4]};
