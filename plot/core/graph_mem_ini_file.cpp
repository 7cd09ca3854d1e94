/*
 * An ini settings file that is loaded once into a document, edited there, and saved on request or
 * on destruction. The base class turns integers, booleans, floats, dates and times into text and
 * back, always through the two virtual string methods. The in-memory class answers those methods
 * from FDoc and records each write, erase and delete in FChanges. UpdateFile hands only those
 * recorded changes to the save. FReadFailed is set when the file exists but could not be loaded,
 * or when a save could not read it.
 */
#include "plot/core/graph_mem_ini_file.h"

#include <QDateTime>
#include <cmath>

#include "platform/dialogs.h"
#include "platform/number_text.h"
#include "platform/text_file.h"

namespace {
// A line break inside a name or value would break the file's line structure.
QString OneLine(QString S) {
  S.replace(u'\r', u' ');
  S.replace(u'\n', u' ');
  return S;
}

// Day 0 of TDateTime, so that 1900-01-01 is 2.
const QDate DayZero(1899, 12, 30);

TDateTime FromQDateTime(const QDate& D, const QTime& T) {
  // An invalid date adds no days, so a time read on its own gives only the fraction, for example
  // "12:00" gives 0.5.
  double Days = D.isValid() ? static_cast<double>(DayZero.daysTo(D)) : 0;
  double Frac = T.isValid() ? T.msecsSinceStartOfDay() / 86400000.0 : 0;
  // Before day zero the fraction is subtracted, so the magnitude grows: 6:00 on day -1 gives
  // -1.25. ToQDate and ToQTime undo this with trunc and the absolute fraction.
  return Days + (Days < 0 ? -Frac : Frac);
}

QDate ToQDate(TDateTime V) { return DayZero.addDays(static_cast<qint64>(std::trunc(V))); }
QTime ToQTime(TDateTime V) {
  double Frac = std::fabs(V - std::trunc(V));
  // The modulo turns a fraction that rounds up to a full 86400000 ms into 00:00 instead of an
  // invalid QTime.
  return QTime::fromMSecsSinceStartOfDay(static_cast<int>(std::llround(Frac * 86400000.0)) %
                                         86400000);
}

}  // namespace

// --- Typed access
// ---------------------------------------------------------------------------------

int TCustomGraphIniFile::ReadInteger(const QString& Section, const QString& Ident,
                                     int Default) const {
  QString S = ReadString(Section, Ident, QString());
  // "0x1F" is rewritten as "$1F", the hex form StrToIntDef is given. A bare "0x" is too short to
  // be rewritten and gives Default.
  if (S.size() > 2 && S[0] == u'0' && (S[1] == u'x' || S[1] == u'X')) S = u'$' + S.mid(2);
  // Text with leading or trailing blanks is rejected rather than trimmed.
  if (S.isEmpty() || S != S.trimmed()) return Default;
  return StrToIntDef(S.toStdString(), Default);
}

void TCustomGraphIniFile::WriteInteger(const QString& Section, const QString& Ident, int Value) {
  WriteString(Section, Ident, QString::number(Value));
}

bool TCustomGraphIniFile::ReadBool(const QString& Section, const QString& Ident,
                                   bool Default) const {
  // Any nonzero integer reads as true. Missing or unparseable text falls back to Default through
  // ReadInteger's 1 or 0.
  return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

void TCustomGraphIniFile::WriteBool(const QString& Section, const QString& Ident, bool Value) {
  WriteString(Section, Ident, Value ? QStringLiteral("1") : QStringLiteral("0"));
}

TDateTime TCustomGraphIniFile::ReadDate(const QString& Section, const QString& Ident,
                                        TDateTime Default) const {
  // Only a date without a time is accepted, and it reads with a zero fraction.
  QDate D = QDate::fromString(ReadString(Section, Ident, QString()), Qt::ISODate);
  return D.isValid() ? FromQDateTime(D, QTime()) : Default;
}

TDateTime TCustomGraphIniFile::ReadDateTime(const QString& Section, const QString& Ident,
                                            TDateTime Default) const {
  QDateTime D = QDateTime::fromString(ReadString(Section, Ident, QString()), Qt::ISODate);
  return D.isValid() ? FromQDateTime(D.date(), D.time()) : Default;
}

double TCustomGraphIniFile::ReadFloat(const QString& Section, const QString& Ident,
                                      double Default) const {
  QString S = ReadString(Section, Ident, QString());
  // Empty text gives Default without being parsed.
  if (S.isEmpty()) return Default;
  return TextToDouble(S.toStdString()).value_or(Default);
}

TDateTime TCustomGraphIniFile::ReadTime(const QString& Section, const QString& Ident,
                                        TDateTime Default) const {
  QTime T = QTime::fromString(ReadString(Section, Ident, QString()), Qt::ISODate);
  return T.isValid() ? FromQDateTime(QDate(), T) : Default;
}

void TCustomGraphIniFile::WriteDate(const QString& Section, const QString& Ident, TDateTime Value) {
  WriteString(Section, Ident, ToQDate(Value).toString(Qt::ISODate));
}

void TCustomGraphIniFile::WriteDateTime(const QString& Section, const QString& Ident,
                                        TDateTime Value) {
  WriteString(Section, Ident, QDateTime(ToQDate(Value), ToQTime(Value)).toString(Qt::ISODate));
}

void TCustomGraphIniFile::WriteFloat(const QString& Section, const QString& Ident, double Value) {
  // 15 significant digits.
  WriteString(Section, Ident, QString::fromStdString(FormatGeneral(Value, 15)));
}

void TCustomGraphIniFile::WriteTime(const QString& Section, const QString& Ident, TDateTime Value) {
  WriteString(Section, Ident, ToQTime(Value).toString(Qt::ISODate));
}

// --- The in-memory file
// ---------------------------------------------------------------------------

TGraphMemIniFile::TGraphMemIniFile(const QString& AFileName) : TCustomGraphIniFile(AFileName) {
  // Without a file name nothing is loaded, and the document stays empty.
  if (FileName.isEmpty()) return;
  const TReadStatus S = LoadIniDocument(FileName, FDoc);
  // A missing file is not a failure: the object starts empty and may create the file.
  FReadFailed = !S.Ok() && !S.Missing();
}

TGraphMemIniFile::~TGraphMemIniFile() {
  // An object that recorded no change leaves the disk untouched.
  if (!Modified()) return;
  try {
    if (const TFileStatus S = UpdateFile(); !S.Ok())
      ShowError(
          FileFailureText(S, {}, QStringLiteral("The settings are not saved."), TWayOut::Here));
  } catch (...) {
    // Nothing may leave a destructor; the box above is the report.
  }
}

QString TGraphMemIniFile::ReadString(const QString& Section, const QString& Ident,
                                     const QString& Default) const {
  const std::optional<QString> V = FDoc.Find(Section, Ident);
  return V ? *V : Default;
}

void TGraphMemIniFile::WriteString(const QString& Section, const QString& Ident,
                                   const QString& Value) {
  // Names are taken as given: the document refuses those it could not read back.
  const QString V = OneLine(Value);
  // A value without a name is dropped. The line breaks are already replaced in the value before
  // this check.
  if (Ident.isEmpty()) return;
  // Only what this window changed is its change: writing what it holds changes nothing, and need
  // not rewrite the file.
  FChanges.Record(FDoc, Section, Ident, V);
}

QStringList TGraphMemIniFile::ReadSection(const QString& Section) const {
  return FDoc.Keys(Section);
}

QStringList TGraphMemIniFile::ReadSections() const { return FDoc.Sections(); }

QStringList TGraphMemIniFile::ReadSectionValues(const QString& Section) const {
  return FDoc.KeyValues(Section);
}

void TGraphMemIniFile::EraseSection(const QString& Section) {
  // The erase is recorded only when the section exists, so erasing nothing does not mark the
  // object Modified.
  if (!FDoc.SectionExists(Section)) return;
  FDoc.EraseSection(Section);
  FChanges.EraseSection(Section);
}

void TGraphMemIniFile::DeleteKey(const QString& Section, const QString& Ident) {
  // As in EraseSection, a key that is absent records no change.
  if (!FDoc.Find(Section, Ident)) return;
  FDoc.DeleteKey(Section, Ident);
  FChanges.DeleteKey(Section, Ident);
}

TFileStatus TGraphMemIniFile::UpdateFile() {
  // With nothing pending, a default status is returned without opening the file.
  if (FChanges.Empty()) return {};
  // What others wrote meanwhile is kept, and reading goes on from the file as saved.
  TFileStatus S = FChanges.Save(FileName, FDoc);
  // The save could not read the file on disk, which counts as a read failure from here on.
  if (!S.Ok() && S.Op == TFileOp::Read) FReadFailed = true;
  return S;
}
