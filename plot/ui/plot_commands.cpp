// The plot control's commands: redraw, the dialogs, pictures, zoom, ticks and clearing.
#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QScrollBar>

#include "platform/canvas.h"
#include "platform/cursors.h"
#include "platform/dialogs.h"
#include "platform/metafile_writer.h"
#include "platform/text_file.h"
#include "plot/ui/plot.h"
#include "plot/ui/plot_dialog_entries.h"

// Children are laid out before painting, so the graph is painted at the sizes just set.
void TPlot::Redraw() {
  LayoutChildren();
  PaintGraph();
  // The test is relative to the plot, so a legend panel set visible is cycled even while the plot
  // itself is hidden.
  if (FLegendPanel->isVisibleTo(this)) {
    // Laid out and painted anew.
    FLegendPanel->hide();
    FLegendPanel->show();
  }
}

void TPlot::ShowProperties() { ExecutePlotProperties(*this); }

void TPlot::Print() { ExecutePlotPrint(*this); }

void TPlot::ImportData() {
  // Only an import that reports success repaints; a cancelled or failed one leaves the picture as
  // it was.
  if (ExecutePlotImport(*this)) Redraw();
}

void TPlot::ExportData() { ExecutePlotExport(*this); }

void TPlot::ShowAnnotateTools() { ShowPlotAnnotateTools(*this); }

// --- Pictures -----------------------------------------------------------------------------------

void TPlot::SaveAs() {
  TSaveDialog D;
  D.Title = QStringLiteral("Save to file");
  // SavePicture takes index 2 as WMF and 3 as EMF, the second and third entries here; any other
  // index saves the bitmap.
  D.Filter =
      QStringLiteral("BMP files (*.BMP)|*.BMP|WMF files (*.WMF)|*.WMF|EMF files (*.EMF)|*.EMF");
  D.DefaultExt = QStringLiteral("BMP");
  D.OverwritePrompt = true;
  if (!D.Execute()) return;
  QString Error;
  // Error is filled only when saving fails.
  if (!SavePicture(D.FileName, D.FilterIndex, &Error)) ::ShowError(Error);
}

bool TPlot::SavePicture(const QString& FileName, int FilterIndex, QString* Error) {
  TBusyCursor Busy;
  // The status starts as a failure, so a metafile writer that cannot be created still reports that
  // nothing was written.
  TFileStatus S{TFileError::NotMade, TFileOp::Write, FileName, 0,
                QStringLiteral("the picture could not be made")};
  if (FilterIndex == 2 || FilterIndex == 3) {
    // Each side is at least 1 pixel, so an empty image still gives a 1 by 1 metafile.
    const int W = std::max(FImage->width(), 1), H = std::max(FImage->height(), 1);
    std::unique_ptr<TMetafileSink> Sink = CreateMetafileWriter(
        FilterIndex == 3 ? TMetafileFormat::Emf : TMetafileFormat::Wmf, FileName, W, H);
    if (Sink) {
      {
        TCanvas C(Sink.get());
        FGraph->PaintToPicture(&C, {0, 0, W, H});
      }
      S = Sink->Finish();
    }
    // The graph laid itself out for the picture; the image gets its own layout back.
    PaintGraph();
  } else {
    S = FImage->Backing()->SaveToFile(FileName);
  }
  // The text is built only when the caller passed somewhere to put it.
  if (!S.Ok() && Error)
    *Error = FileFailureText(S, {}, QStringLiteral("The picture is not saved."));
  return S.Ok();
}

void TPlot::CopyToClipboard() {
  // A clipboard exists only under a QGuiApplication; in any other application copying does
  // nothing.
  QClipboard* Board = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                          ? QGuiApplication::clipboard()
                          : nullptr;
  if (!Board) return;
  const QImage& Picture = FImage->Backing()->Image();
  // The clipboard takes ownership of this object in setMimeData.
  auto* Data = new QMimeData;
  Data->setImageData(Picture);
  QByteArray Png;
  {
    QBuffer B(&Png);
    B.open(QIODevice::WriteOnly);
    Picture.save(&B, "PNG");
  }
  // The same picture is offered as image data, PNG bytes and BMP bytes, so a receiver can take
  // whichever form it reads.
  Data->setData(QStringLiteral("image/png"), Png);
  Data->setData(QStringLiteral("image/bmp"), FImage->Backing()->SaveToData());
  Board->setMimeData(Data);
}

// --- Zoom ---------------------------------------------------------------------------------------

bool TPlot::ZoomPrevious() {
  // The result tells whether earlier zoom steps remain; the image is repainted either way.
  const bool Remains = FGraph->Zoom.ZoomOut();
  FImage->update();
  return Remains;
}

void TPlot::ZoomOut() {
  FGraph->Zoom.Reset();
  FImage->update();
  // The full reset also turns interactive zooming off until ZoomIn or AnimatedZoom turns it on
  // again.
  Zoom->SetEnabled(false);
}

void TPlot::ZoomIn() {
  Zoom->SetEnabled(true);
  // ZoomIn and AnimatedZoom differ only in this flag.
  FGraph->ZoomAnimated = false;
}

void TPlot::AnimatedZoom() {
  Zoom->SetEnabled(true);
  FGraph->ZoomAnimated = true;
}

// --- Ticks --------------------------------------------------------------------------------------

void TPlot::SetTicks3D() {
  // Only the primary X and Y axes change: ticks point inwards and their major length equals the
  // frame width.
  for (TPlotAxis* A : {XAxis.get(), YAxis.get()}) {
    A->Ticks.SetMinorVisible(false);
    A->Ticks.SetDirection(tdIN);
    A->Ticks.SetMajorLength(Frame->GetWidth());
  }
  // The major lines are switched off on the graph's own axes, not through the plot axes' setters.
  FGraph->XAxis->MajorLineVisible = false;
  FGraph->YAxis->MajorLineVisible = false;
}

void TPlot::SetTicks2D() {
  // The X axes get a major length of 4 and the Y axes a minor length of 2; the other lengths are
  // left as they are.
  for (TPlotAxis* A : {XAxis.get(), XAxis2.get()}) {
    A->Ticks.SetMinorVisible(true);
    A->Ticks.SetDirection(tdOut);
    A->Ticks.SetMajorLength(4);
  }
  for (TPlotAxis* A : {YAxis.get(), YAxis2.get()}) {
    A->Ticks.SetMinorVisible(true);
    A->Ticks.SetDirection(tdOut);
    A->Ticks.SetMinorLength(2);
  }
  for (TPlotAxis* A : {XAxis.get(), YAxis.get(), XAxis2.get(), YAxis2.get()})
    A->SetMajorLineVisible(true);
}

// --- Layers -------------------------------------------------------------------------------------

void TPlot::ClearGraph() { FGraph->Clear(); }

// Returns the first colour in the table that no layer uses, or the table's first colour when all
// 16 are in use.
TColor TPlot::AutoScale() const {
  static constexpr TColor Standard[16] = {
      0x0000FF, 0xFF0000, 0x008000, 0x808000, 0x000080, 0x800000, 0x800080, 0x008080,
      0xC0C0C0, 0x808080, 0x000000, 0xFF00FF, 0x00FF00, 0xFFFF00, 0x00FFFF, 0xA8C1CE};
  for (TColor C : Standard) {
    bool Used = false;
    // The inner loop stops at the first layer that has this colour.
    for (int I = 0; I < FGraph->LayerCount() && !Used; ++I)
      Used = FGraph->GetLayer(I)->GetColor() == C;
    if (!Used) return C;
  }
  return Standard[0];
}

void TPlot::UpdateGraph() {
  // Copies the zoom control's settings into the graph's zoom; the graph does not see changes to
  // the control until this runs.
  TZoom& Z = FGraph->Zoom;
  Z.Enabled = Zoom->GetEnabled();
  Z.ZoomAutoStop = Zoom->GetZoomAutoStop();
  Z.Steps = Zoom->GetSteps();
  Z.ChangePerStep = Zoom->GetChangePerStep();
  Z.Style = Zoom->GetStyle();
}

TLayer* TPlot::AddSeries(std::unique_ptr<TLayer> Layer) {
  // A null layer gives null and leaves the graph untouched.
  return Layer ? FGraph->AddLayer(std::move(Layer)) : nullptr;
}
