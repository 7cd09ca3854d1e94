// The graph's popup menu and its commands.
#include <QAction>
#include <QFile>
#include <QMenu>

#include "plot/core/graph.h"
#include "plot/core/graph_help.h"

// Bits outside AllPopupMenuItems are dropped. Discarding the built menu makes the next PopupMenu
// call rebuild it with the new set of items.
void TGraph::SetPopupMenuItems(unsigned Items) {
  FPopupMenuItems = Items & AllPopupMenuItems;
  FPopupMenu.reset();
}

// The menu is built on first request and stays owned by the graph; a pointer taken here is
// destroyed when SetPopupMenuItems resets the menu.
QMenu* TGraph::PopupMenu() {
  if (!FPopupMenu) CreatePopupMenu();
  return FPopupMenu.get();
}

void TGraph::CreatePopupMenu() {
  FPopupMenu = std::make_unique<QMenu>();
  struct TItem {
    TPopupMenuItem Item;
    const char* Caption;
    const char* Name;
    void (TGraph::*Handler)();
  };
  // Items appear in this order, each only when its bit (1u << Item) is set in FPopupMenuItems.
  static const TItem Items[] = {
      {piCopyToClipboard, "&Copy to Clipboard", "miCopyToClipboardGraph", &TGraph::CopyToClipboard},
      {piSaveAs, "&Save As...", "miSaveAsGraph", &TGraph::SaveAs},
      {piPrint, "&Print", "miPrintGraph", &TGraph::Print},
      // A name of its own: sharing the print item's would find the wrong item by name.
      {piHelp, "&Help", "miHelpGraph", &TGraph::ShowPlotHelp},
      {piZoomIn, "&Zoom In", "miZoomInGraph", &TGraph::ZoomInClick},
      {piZoomOut, "&Zoom Out", "miZoomOutGraph", &TGraph::ZoomOutClick},
  };
  auto Add = [&](const char* Caption, const char* Name, void (TGraph::*Handler)()) {
    QAction* A = FPopupMenu->addAction(QString::fromUtf8(Caption));
    A->setObjectName(QString::fromUtf8(Name));
    // Each action calls its member handler on this graph when triggered.
    QObject::connect(A, &QAction::triggered, [this, Handler] { (this->*Handler)(); });
  };
  bool Others = false;
  for (const TItem& I : Items) {
    if (!(FPopupMenuItems & (1u << I.Item))) continue;
    Add(I.Caption, I.Name, I.Handler);
    Others = true;
  }
  // Properties always comes last. It gets a separator only when an earlier item was added, so with
  // piProperties alone the menu holds one action and no separator.
  if (FPopupMenuItems & (1u << piProperties)) {
    if (Others) FPopupMenu->addSeparator()->setObjectName(QStringLiteral("miGraphN1"));
    Add("&Properties", "miPropertiesGraph", &TGraph::PropertiesClick);
  }
}

void TGraph::CopyToClipboard() { Owner->CopyToClipboard(); }
void TGraph::SaveAs() { Owner->SaveAs(); }

void TGraph::Print() {
  Owner->Print();
  PrepareLayout();
}

void TGraph::ShowPlotHelp() {
  const QString File = PlotHelpFile();
  // Without the help file, the command does nothing and shows no message.
  if (QFile::exists(File)) ShowHelpTopic(File, PlotHelpContents);
}

void TGraph::ZoomInClick() {
  Zoom.Enabled = true;
  ZoomAnimated = false;
}

// Zooming out both clears the zoom and leaves zoom mode, while zooming in only enters it.
void TGraph::ZoomOutClick() {
  Zoom.Reset();
  Zoom.Enabled = false;
}

void TGraph::PropertiesClick() { Owner->Properties(); }
