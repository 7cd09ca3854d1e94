/*
 * Edits one figure of a graph (a text note, a rectangle or a line) in a modal dialog. FormCreate
 * builds every control once, and LoadFig then picks a page from the figure's dynamic type, fills
 * the controls and shows only the ones that page uses. Colors and the note's font are edited on
 * copies held by the form. StoreValues writes those copies and the combo and edit values back on
 * OK or Apply, then repaints the figure's graph. EditFigProperties calls these in the required
 * order: create, load, show modally.
 */
#include "plot/ui/figs_properties.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/app_services.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/edit.h"
#include "platform/font_dialog.h"
#include "plot/core/graph.h"
#include "plot/core/graph_validates.h"
#include "plot/ui/graph_figs.h"

TfmFigsProperties::TfmFigsProperties(QWidget* Owner) : TForm(Owner) {
  setObjectName(QStringLiteral("fmFigsProperties"));
  SetBorderStyle(bsDialog);
}

TfmFigsProperties::~TfmFigsProperties() = default;

// Must run before LoadFig, which fills, relabels and hides the widgets created here.
void TfmFigsProperties::FormCreate() {
  setWindowTitle(QStringLiteral("Properties"));
  auto* Grid = new QGridLayout(this);
  auto Label = [this](const char* Name, const char* Text) {
    auto* L = new QLabel(QString::fromLatin1(Text), this);
    L->setObjectName(QString::fromLatin1(Name));
    return L;
  };
  auto Button = [this](const char* Name, const char* Text) {
    auto* B = new QPushButton(QString::fromLatin1(Text), this);
    B->setObjectName(QString::fromLatin1(Name));
    // With auto-default off, only btOk, made default below, reacts to Enter.
    B->setAutoDefault(false);
    return B;
  };
  lbStyle = Label("lbStyle", "Line Style");
  cbStyle = new QComboBox(this);
  cbStyle->setObjectName(QStringLiteral("cbStyle"));
  lbWidth = Label("lbWidth", "Thickness");
  edThickness = new TNumberEdit(this);
  edThickness->setObjectName(QStringLiteral("edThickness"));
  // Typed thicknesses outside 1..20 are refused by the rule, and the up-down below carries the
  // same bounds, so both ways of entry agree.
  edThickness->SetRule(
      std::make_unique<GraphValidates::TIntRule>(1, 20, QStringLiteral("Thickness")));
  udThickness = new TUpDown(this);
  udThickness->setObjectName(QStringLiteral("udThickness"));
  udThickness->SetMin(1);
  udThickness->SetMax(20);
  // Held here until OK or Apply.
  edThickness->SetSpin(1, udThickness);
  btColor = Button("btColor", "Color");
  btBackColor = Button("btBackColor", "Back Color...");
  cbAppearance = new QComboBox(this);
  cbAppearance->setObjectName(QStringLiteral("cbAppearance"));
  // The item order is the FillMode index: LoadFig sets currentIndex from Fig->FillMode and
  // StoreValues stores the index back.
  cbAppearance->addItems(
      {QStringLiteral("Clear"), QStringLiteral("SemiTransparent"), QStringLiteral("Solid")});
  lbText = Label("lbText", "Text");
  edText = new TEdit(this);
  edText->setObjectName(QStringLiteral("edText"));
  btFont = Button("btFont", "Font...");
  btOk = Button("btOk", "&OK");
  btOk->setDefault(true);
  btCancel = Button("btCancel", "&Cancel");
  btApply = Button("btApply", "Apply");
  Grid->addWidget(lbStyle, 0, 0);
  Grid->addWidget(cbStyle, 0, 1, 1, 2);
  Grid->addWidget(lbWidth, 1, 0);
  Grid->addWidget(edThickness, 1, 1);
  Grid->addWidget(udThickness, 1, 2);
  Grid->addWidget(btColor, 2, 0);
  Grid->addWidget(btBackColor, 2, 1);
  Grid->addWidget(cbAppearance, 2, 2);
  Grid->addWidget(lbText, 3, 0);
  Grid->addWidget(edText, 3, 1, 1, 2);
  Grid->addWidget(btFont, 4, 0);
  auto* Buttons = new QHBoxLayout;
  for (QPushButton* B : {btOk, btCancel, btApply}) Buttons->addWidget(B);
  Grid->addLayout(Buttons, 5, 0, 1, 3);
  connect(btColor, &QPushButton::clicked, this, Guarded([this] { ColorClick(); }));
  connect(btBackColor, &QPushButton::clicked, this, Guarded([this] { BackColorClick(); }));
  connect(btFont, &QPushButton::clicked, this, Guarded([this] { FontClick(); }));
  connect(btOk, &QPushButton::clicked, this, Guarded([this] { OkClick(); }));
  connect(btApply, &QPushButton::clicked, this, Guarded([this] { ApplyClick(); }));
  // Cancel closes with mrCancel without calling StoreValues, so the figure keeps only what an
  // earlier Apply wrote.
  SetButtonModalResult(btCancel, mrCancel);
}

// A TNoteText gets the text page, a TRectangle the rectangle page, and anything else the line
// page. Pen style and width are loaded only when the figure is a TMonoLine.
void TfmFigsProperties::LoadFig(TFig* Fig, bool NewNote) {
  FFig = Fig;
  auto* Note = dynamic_cast<TNoteText*>(Fig);
  auto* Line = dynamic_cast<TMonoLine*>(Fig);
  FPage = Note ? fpText : dynamic_cast<TRectangle*>(Fig) ? fpRectangle : fpLine;
  // The color dialogs change only these copies until StoreValues.
  EditColor = Fig->Color;
  EditFillColor = Fig->FillColor;
  const bool Text = FPage == fpText;
  // The items are rebuilt on each load because one combo lists text styles for notes and pen
  // styles for lines.
  cbStyle->clear();
  if (Text) {
    lbStyle->setText(QStringLiteral("Text Style"));
    cbStyle->addItems({QStringLiteral("Fixed"), QStringLiteral("Scaled")});
    cbStyle->setCurrentIndex(Note->TextStyle);
    edText->setText(Note->Text);
    // The font dialog works on FontCopy, and the note's own font is untouched until StoreValues.
    FontCopy.Assign(Note->Font);
  } else {
    lbStyle->setText(QStringLiteral("Line Style"));
    cbStyle->addItems({QStringLiteral("Solid"), QStringLiteral("Dash"), QStringLiteral("Dot"),
                       QStringLiteral("DashDot"), QStringLiteral("DashDotDot")});
    if (Line) {
      cbStyle->setCurrentIndex(Line->PenStyle);
      edThickness->ShowValue(Line->Width);
    }
  }
  cbAppearance->setCurrentIndex(Fig->FillMode);
  for (QWidget* W : std::initializer_list<QWidget*>{lbWidth, edThickness, udThickness, btColor})
    W->setVisible(!Text);
  for (QWidget* W : std::initializer_list<QWidget*>{lbText, edText, btFont}) W->setVisible(Text);
  // Fill mode and back color belong to the rectangle page only.
  cbAppearance->setVisible(FPage == fpRectangle);
  btBackColor->setVisible(FPage == fpRectangle);
  // For a new note Apply is hidden, so OK is the only way to write the values.
  btApply->setVisible(!(Text && NewNote));
}

// Returns false with nothing written when no figure is loaded or an edit fails its rule, and
// OkClick then keeps the dialog open.
bool TfmFigsProperties::StoreValues() {
  if (!FFig) return false;
  if (!CheckEdits()) return false;
  if (auto* Note = dynamic_cast<TNoteText*>(FFig)) {
    // currentIndex is -1 on an empty combo, and max turns that into the first style.
    Note->TextStyle = std::max(0, cbStyle->currentIndex());
    Note->Font.Assign(FontCopy);
    Note->Text = edText->text();
    // The outline follows the new text and font, or the note could not be grabbed by it.
    Note->ComputeFrame();
  } else if (auto* Line = dynamic_cast<TMonoLine*>(FFig)) {
    Line->PenStyle = std::max(0, cbStyle->currentIndex());
    Line->Color = EditColor;
    Line->Width = edThickness->IntValue();
    // The fill values are written only on the rectangle page, where their controls were shown.
    if (FPage == fpRectangle) {
      Line->FillMode = std::max(0, cbAppearance->currentIndex());
      Line->FillColor = EditFillColor;
    }
  }
  // The graph repaints once, after whichever kind of figure was written.
  FFig->Graph->Repaint();
  return true;
}

void TfmFigsProperties::ColorClick() {
  TColorDialog D;
  D.Color = EditColor;
  if (D.Execute()) EditColor = D.Color;
}

void TfmFigsProperties::BackColorClick() {
  TColorDialog D;
  D.Color = EditFillColor;
  if (D.Execute()) EditFillColor = D.Color;
}

// EditFont changes FontCopy in place, and the figure sees the result only at StoreValues.
void TfmFigsProperties::FontClick() { EditFont(FontCopy); }

void TfmFigsProperties::OkClick() {
  if (StoreValues()) SetModalResult(mrOk);
}

// Writes but leaves the dialog open; a refused edit writes nothing.
void TfmFigsProperties::ApplyClick() { StoreValues(); }

// DoCreate must come before LoadFig so the controls exist. Returns true only when OK stored the
// values, and changes made by Apply stay on the figure even when it returns false.
bool EditFigProperties(TFig& Fig, bool NewNote) {
  TfmFigsProperties Dialog;
  Dialog.DoCreate();
  Dialog.LoadFig(&Fig, NewNote);
  return Dialog.ShowModal() == mrOk;
}
