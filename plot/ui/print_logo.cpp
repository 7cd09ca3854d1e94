/*
 * Builds and draws the title-block logos printed under a graph. A TPrintLogo is filled by Load
 * from one INI section when it is constructed, falling back to the shared TitleBlockDefaults where
 * the section has no value, and Save writes the same keys back. The system section reads only the
 * defaults. Before Draw the caller sets Rect, Canvas and Borders; Draw then paints a picture at
 * the left of that rectangle and the text lines beside it.
 */
#include "plot/ui/print_logo.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>

#include "platform/app_services.h"
#include "platform/canvas.h"
#include "platform/number_text.h"
#include "platform/text_file.h"
#include "plot/core/graph_mem_ini_file.h"

// One shared instance, created on first use; every logo reads its fallbacks from it.
TTitleBlockDefaults& TitleBlockDefaults() {
  static TTitleBlockDefaults Defaults;
  return Defaults;
}

// Letters come in fixed order B, I, U, so bold italic gives "BI"; FontStyleFromLetters reads them
// back in any order and ignores other characters.
QString FontStyleLetters(TFontStyles Style) {
  QString S;
  if (Style.Contains(fsBold)) S += u'B';
  if (Style.Contains(fsItalic)) S += u'I';
  if (Style.Contains(fsUnderline)) S += u'U';
  return S;
}

TFontStyles FontStyleFromLetters(const QString& Letters) {
  TFontStyles Style;
  if (Letters.contains(u'B')) Style << fsBold;
  if (Letters.contains(u'I')) Style << fsItalic;
  if (Letters.contains(u'U')) Style << fsUnderline;
  return Style;
}

namespace {
// Drops empty entries, so defaults with gaps give packed lines.
QStringList NonEmpty(const std::array<QString, 6>& Lines) {
  QStringList L;
  for (const QString& S : Lines)
    if (!S.isEmpty()) L << S;
  return L;
}

// Draw treats 0 as left, 1 as right and 2 as centred; any other stored value falls back to left.
int HeldJustify(int Value) { return Value >= 0 && Value <= 2 ? Value : 0; }
}  // namespace

TPrintLogo::TPrintLogo(const QString& AComponentIni, const QString& AFileName,
                       const QString& ASection)
    : Section(ASection), FileName(AFileName), ComponentIni(AComponentIni) {
  Load();
}

// The constructor's Load clears Lines, so the given lines can only be set afterwards; the comment
// section never reads or writes lines in the INI.
std::unique_ptr<TPrintLogo> TPrintLogo::CreateComment(const QString& ComponentIni,
                                                      const QStringList& Lines,
                                                      const QString& FileName) {
  auto L = std::make_unique<TPrintLogo>(ComponentIni, FileName, CommentLogoSection);
  L->Lines = Lines;
  return L;
}

TFileStatus TPrintLogo::LoadImage(const QString& Name) {
  // The picture there is goes only once the new one has been read: a wrong file costs nothing.
  TBitmap B;
  TFileStatus S = B.LoadFromFile(Name);
  if (!S.Ok()) return S;
  Bitmap.Assign(&B);
  LogoImage = Name;
  return S;
}

void TPrintLogo::ClearImage() {
  Bitmap.SetSize(0, 0);
  LogoImage.clear();
}

// Lines and picture are reset first, so calling Load again drops unsaved changes.
void TPrintLogo::Load() {
  const TTitleBlockDefaults& D = TitleBlockDefaults();
  Lines.clear();
  ClearImage();
  if (Section == SystemLogoSection) {
    // The program's own picture, which the user did not name: without it the logo has none.
    if (!D.ProgramImage.isEmpty())
      static_cast<void>(LoadImage(ProgramDir() + u'/' + D.ProgramImage));
    Lines = NonEmpty(D.ProgramLines);
    Font.SetName(D.ProgramFontName);
    Font.SetSize(std::clamp(D.ProgramFontSize, MinLogoFontSize, MaxLogoFontSize));
    Font.SetColor(clBlack);
    Font.SetStyle(FontStyleFromLetters(D.ProgramFontStyle));
    Justify = HeldJustify(D.ProgramJustify);
    return;
  }
  // Compared without regard to case, so a section name written in another case still counts as the
  // comment block.
  const bool Comment = Section.compare(CommentLogoSection, Qt::CaseInsensitive) == 0;
  TGraphMemIniFile Ini(File());
  QString Image = Ini.ReadString(Section, QStringLiteral("LogoImage"), QString());
  if (Image.isEmpty() && Section == ProjectLogoSection) Image = D.ProjectImage;
  // The read result is kept in ImageStatus; an empty name leaves a default status.
  ImageStatus = Image.isEmpty() ? TFileStatus{} : LoadImage(Image);
  // When the picture could not be read, its name is still kept so that Save writes it back
  // unchanged.
  if (Bitmap.Empty()) LogoImage = Image;
  if (!Comment) {
    // A stored count below 0 or above MaxLogoLines is clamped; missing LogoLineN keys give empty
    // lines.
    const int Count =
        std::clamp(Ini.ReadInteger(Section, QStringLiteral("LogoLines"), 0), 0, MaxLogoLines);
    for (int I = 0; I < Count; ++I)
      Lines << Ini.ReadString(Section, QStringLiteral("LogoLine%1").arg(I), QString());
  }
  // Project fallback: the default project lines, and if there are none and no picture either, one
  // line with the current time in C-locale dd.MM.yyyy HH:mm:ss form, so the block is not blank.
  if (Section == ProjectLogoSection && Lines.isEmpty()) {
    Lines = NonEmpty(D.ProjectLines);
    if (Lines.isEmpty() && Bitmap.Empty())
      Lines << QStringLiteral("Date: ") +
                   QLocale::c().toString(QDateTime::currentDateTime(),
                                         QStringLiteral("dd.MM.yyyy HH:mm:ss"));
  }
  if (Section == OwnerLogoSection && Lines.isEmpty()) Lines = NonEmpty(D.CompanyLines);
  // Comment blocks fall back to fixed values (Arial, 10, black, plain, left), the others to the
  // shared defaults; size is clamped to MinLogoFontSize..MaxLogoFontSize.
  Font.SetName(Ini.ReadString(Section, QStringLiteral("FontName"),
                              Comment ? QStringLiteral("Arial") : D.FontName));
  Font.SetSize(
      std::clamp(Ini.ReadInteger(Section, QStringLiteral("FontSize"), Comment ? 10 : D.FontSize),
                 MinLogoFontSize, MaxLogoFontSize));
  Font.SetColor(
      Ini.ReadInteger(Section, QStringLiteral("FontColor"), int(Comment ? clBlack : D.FontColor)));
  Font.SetStyle(FontStyleFromLetters(
      Ini.ReadString(Section, QStringLiteral("FontStyle"), Comment ? QString() : D.FontStyle)));
  Justify = HeldJustify(
      Ini.ReadInteger(Section, QStringLiteral("LinesJustify"), Comment ? 0 : D.Justify));
}

// An empty FileName is replaced by ComponentIni and stays that way for later saves. If writing the
// file fails, the pending edits are discarded and false is returned, with a message in Error when
// it is given.
bool TPrintLogo::Save(QString* Error) {
  if (FileName.isEmpty()) FileName = ComponentIni;
  TGraphMemIniFile Ini(FileName);
  Ini.WriteString(Section, QStringLiteral("LogoImage"), LogoImage);
  if (Section != CommentLogoSection) {
    Ini.WriteInteger(Section, QStringLiteral("LogoLines"), int(Lines.size()));
    for (int I = 0; I < Lines.size(); ++I)
      Ini.WriteString(Section, QStringLiteral("LogoLine%1").arg(I), Lines[I]);
  }
  Ini.WriteString(Section, QStringLiteral("FontName"), Font.Name());
  Ini.WriteInteger(Section, QStringLiteral("FontSize"), Font.Size());
  Ini.WriteInteger(Section, QStringLiteral("FontColor"), int(Font.Color()));
  Ini.WriteString(Section, QStringLiteral("FontStyle"), FontStyleLetters(Font.Style()));
  Ini.WriteInteger(Section, QStringLiteral("LinesJustify"), Justify);
  const TFileStatus S = Ini.UpdateFile();
  if (S.Ok()) return true;
  Ini.DiscardChanges();
  if (Error)
    *Error = FileFailureText(S, {}, QStringLiteral("The logo is not saved."), TWayOut::Here);
  return false;
}

// Does nothing without a Canvas. The whole Rect is filled white first; with Borders off the frame
// is drawn white too, so it is invisible.
void TPrintLogo::Draw() {
  if (!Canvas) return;
  TCanvas& C = *Canvas;
  const TRect R = Rect;
  C.Brush()->SetStyle(bsSolid);
  C.Brush()->SetColor(clWhite);
  C.Pen()->SetStyle(psSolid);
  C.Pen()->SetWidth(1);
  C.Pen()->SetColor(Borders ? clBlack : clWhite);
  C.Rectangle(R);
  C.Brush()->SetStyle(bsClear);
  const int BlockH = R.Height();
  TRect Text = R;
  if (!Bitmap.Empty() && BlockH > 0) {
    const double BW = Bitmap.Width(), BH = Bitmap.Height();
    // The picture cell is as wide as the picture would be at full block height, e.g. a 100x40
    // picture in a 150-high block gives a cell 375 wide.
    const int CellW = RoundInt(BW * BlockH / BH);
    // Powers of two, so that the picture keeps whole pixels where it can.
    double S = 1;
    while (BH * S < BlockH && S < 65536) S *= 2;
    while (BH * S > BlockH && S > 1.0 / 65536) S /= 2;
    // S ends as the largest power of two with BH*S not above BlockH: for BH 40 and BlockH 150 the
    // first loop reaches 4 (160) and the second backs off to 2, so the picture is 200x80, centred
    // in the cell at X offset (375-200)/2 = 87.
    const int W = RoundInt(BW * S), H = RoundInt(BH * S);
    const int X = R.Left + (CellW - W) / 2, Y = R.Top + (BlockH - H) / 2;
    C.StretchDraw({X, Y, X + W, Y + H}, &Bitmap);
    // Text starts right of the picture cell, but never past the block's right edge.
    Text.Left = std::min(R.Left + CellW, R.Right);
  }
  C.SetFont(&Font);
  const unsigned OldAlign = C.SetTextAlign(TA_LEFT | TA_TOP);
  // Empty lines are measured with sample text so that they still take a line's height.
  auto LineHeight = [&C](const QString& S) {
    return C.TextHeight(S.isEmpty() ? QStringLiteral("Wg") : S);
  };
  long long Total = 0;
  for (const QString& S : Lines) Total += LineHeight(S);
  double Factor = 1;
  int Y = Text.Top;
  // Lines that fit are centred vertically; otherwise each step shrinks by BlockH/Total so all
  // lines stay inside, e.g. 3 lines of 60 in a 150 block advance by 50 each.
  if (Total <= BlockH)
    Y += int((BlockH - Total) / 2);
  else if (Total > 0)
    Factor = double(BlockH) / double(Total);
  for (const QString& S : Lines) {
    const int TW = C.TextWidth(S);
    int X = Text.Left + 2;
    // Right justification leaves 3 pixels to the right edge; left and centred text is shifted 2
    // pixels right.
    if (Justify == 1)
      X = Text.Right - TW - 5 + 2;
    else if (Justify == 2)
      X = (Text.Left + Text.Right - TW) / 2 + 2;
    C.TextOut(X, Y, S);
    Y += RoundInt(LineHeight(S) * Factor);
  }
  // The canvas's previous text alignment is restored.
  C.SetTextAlign(OldAlign);
}
