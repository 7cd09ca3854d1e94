#pragma once
// The plotting library's help: its own page of the manual beside the program, and the topics its
// windows open there. Where the page is missing the plot offers no help: the popup's Help does
// nothing and the properties dialog shows no Help button.
#include <QString>

#include "platform/help.h"

inline QString PlotHelpFile() { return ManualFile(QStringLiteral("plot-window.html")); }

inline constexpr int PlotHelpContents = 0;         // the graph popup's Help
inline constexpr int PlotHelpPrintPreview = 1024;  // the print preview's Help
// The properties dialog's Help and F1 in its fields: this plus the number of the page shown.
inline constexpr int PlotHelpProperties = 100;
inline constexpr int PlotHelpPropertiesPages = 10;
