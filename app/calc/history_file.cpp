#include "app/calc/history_file.h"

#include <QHash>
#include <QSet>

#include <algorithm>

#include "platform/text_file.h"

namespace {
// One entry, one line: a line break inside an entry would shift every later line.
QString OneLine(QString Text) { return Text.replace('\r', ' ').replace('\n', ' '); }

bool Fits(const QString& Text) { return Text.size() <= MaxHistoryEntry; }

qint64 LineBytes(const QString& Line) { return Line.toUtf8().size() + 1; }

struct TResult {
  QString Text;
  QString Expression;  // empty: its expression is not known (read from the file)
};
}  // namespace

qsizetype ParseHistoryLines(const QStringList& Lines, THistoryLists& Lists) {
  qsizetype At = 0;
  // A count beyond the lines that follow is damage, not a long list: reading on would take the
  // other list's lines for this one's.
  auto ReadList = [&](QStringList& List) -> qsizetype {
    if (At >= Lines.size()) return 0;  // the file ends after a whole list
    bool Ok = false;
    const qlonglong Count = Lines[At++].trimmed().toLongLong(&Ok);
    if (!Ok || Count < 0 || Count > Lines.size() - At) return At;
    QStringList Read;
    for (qlonglong I = 0; I < Count; ++I, ++At)
      if (Fits(Lines[At])) Read << Lines[At];
    List = std::move(Read);
    return 0;
  };
  Lists = {};
  if (const qsizetype Bad = ReadList(Lists.Expressions)) return Bad;
  if (const qsizetype Bad = ReadList(Lists.Results)) return Bad;
  Lists.Tail = Lines.mid(At);
  return 0;
}

bool HistoryChanged(const THistorySession& Session, const THistoryLists& Read) {
  const auto Same = [](const std::vector<THistoryEntry>& List, const QStringList& Texts) {
    return std::ssize(List) == Texts.size() &&
           std::equal(
               List.begin(), List.end(), Texts.begin(),
               [](const THistoryEntry& E, const QString& T) { return !E.New && E.Text == T; });
  };
  return !Same(Session.Expressions, Read.Expressions) || !Same(Session.Results, Read.Results);
}

THistoryLists MergedHistory(const THistorySession& Session, const THistoryLists& Read,
                            const THistoryLists& Now) {
  const QSet<QString> WasRead(Read.Expressions.begin(), Read.Expressions.end());
  // Expressions: ours that the file did not have, then the file's, but those this session took
  // out of its list.
  QStringList Expressions;
  QSet<QString> Taken;
  const auto Take = [&](const QString& Text) {
    if (Taken.contains(Text)) return;
    Taken.insert(Text);
    Expressions << Text;
  };
  // An expression evaluated again while it stood on top of its list is not put in again, but its
  // new result is: it goes up with the result. One whose new results are all too long to keep
  // stays where the file has it, beside the results it had there.
  QSet<QString> Evaluated, LeftOut;
  for (const THistoryEntry& R : Session.Results)
    if (R.New) (Fits(OneLine(R.Text)) ? Evaluated : LeftOut).insert(OneLine(R.Expression));
  const auto StaysInPlace = [&](const QString& Text) {
    return WasRead.contains(Text) && LeftOut.contains(Text) && !Evaluated.contains(Text);
  };
  // The entries read that the session's list still holds where the file has them, each as often
  // as it holds them: a file edited by hand may repeat an entry, and the user's repeats stay.
  QHash<QString, int> Held;
  for (const THistoryEntry& E : Session.Expressions) {
    const QString Text = OneLine(E.Text);
    if (StaysInPlace(Text) || (!E.New && WasRead.contains(Text) && !Evaluated.contains(Text)))
      ++Held[Text];
    else
      Take(Text);
  }
  for (const QString& Text : Now.Expressions) {
    if (!WasRead.contains(Text)) {
      Take(Text);  // another window's
    } else if (int& Left = Held[Text]; Left > 0) {
      --Left;
      Expressions << Text;
    }
  }

  // Results may repeat, so what was read is found as the oldest part of what the file holds now:
  // there it is replaced by what this session kept of it. A file rewritten otherwise keeps its
  // results whole.
  std::vector<TResult> Results;
  for (const THistoryEntry& R : Session.Results)
    if (R.New) Results.push_back({OneLine(R.Text), OneLine(R.Expression)});
  const qsizetype N = Now.Results.size(), Old = Read.Results.size();
  const bool Found =
      N >= Old && std::equal(Read.Results.begin(), Read.Results.end(), Now.Results.end() - Old);
  for (qsizetype I = 0; I < (Found ? N - Old : N); ++I) Results.push_back({Now.Results[I], {}});
  if (Found)
    for (const THistoryEntry& R : Session.Results)
      if (!R.New) Results.push_back({OneLine(R.Text), OneLine(R.Expression)});

  // Left out in pairs.
  QSet<QString> Out;
  for (const QString& E : Expressions)
    if (!Fits(E)) Out.insert(E);
  for (const TResult& R : Results)
    if (!Fits(R.Text) && !R.Expression.isEmpty() && !Evaluated.contains(R.Expression) &&
        !StaysInPlace(R.Expression))
      Out.insert(R.Expression);
  THistoryLists Lists;
  Lists.Tail = Now.Tail;
  for (const QString& E : Expressions)
    if (!Out.contains(E)) Lists.Expressions << E;
  const QSet<QString> Kept(Lists.Expressions.begin(), Lists.Expressions.end());
  const auto Keeps = [&Kept](const TResult& R) {
    return Fits(R.Text) && (R.Expression.isEmpty() || Kept.contains(R.Expression));
  };
  std::erase_if(Results, [&](const TResult& R) { return !Keeps(R); });

  // Within the reader's limits, the oldest entries of the longer list first; an expression that
  // goes takes its results along.
  qint64 Lines = 2 + Lists.Tail.size() + Lists.Expressions.size() + std::ssize(Results);
  qint64 Bytes = 2 * 12;
  for (const QString& L : Lists.Tail) Bytes += LineBytes(L);
  for (const QString& E : Lists.Expressions) Bytes += LineBytes(E);
  for (const TResult& R : Results) Bytes += LineBytes(R.Text);
  QSet<QString> Dropped;
  while ((Lines > MaxListFileLines || Bytes > MaxListFileSize) &&
         (!Lists.Expressions.isEmpty() || !Results.empty())) {
    if (std::ssize(Results) >= Lists.Expressions.size()) {
      Bytes -= LineBytes(Results.back().Text);
      Results.pop_back();
    } else {
      Bytes -= LineBytes(Lists.Expressions.back());
      Dropped.insert(Lists.Expressions.takeLast());
    }
    --Lines;
  }
  for (const TResult& R : Results)
    if (R.Expression.isEmpty() || !Dropped.contains(R.Expression)) Lists.Results << R.Text;
  return Lists;
}

QStringList HistoryFileLines(const THistoryLists& Lists) {
  QStringList Lines;
  Lines << QString::number(Lists.Expressions.size()) << Lists.Expressions;
  Lines << QString::number(Lists.Results.size()) << Lists.Results;
  return Lines + Lists.Tail;
}
