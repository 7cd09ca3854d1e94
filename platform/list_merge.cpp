#include "platform/list_merge.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <optional>

namespace {
// A list's lines as entries: the values of each name in order, and how often each unnamed line
// stands in it.
struct TEntries {
  std::vector<TListEntry> Of;
  QHash<QString, QStringList> Values;
  QHash<QString, QStringList> Lines;  // of each name, as they stand
  QHash<QString, int> Unnamed;
};

TEntries EntriesOf(const QStringList& Lines, const TEntryOf& EntryOf) {
  TEntries E;
  E.Of.reserve(static_cast<size_t>(Lines.size()));
  for (const QString& Line : Lines) {
    E.Of.push_back(EntryOf(Line));
    const TListEntry& Entry = E.Of.back();
    if (Entry.Name.isEmpty())
      ++E.Unnamed[Line];
    else {
      E.Values[Entry.Name] << Entry.Value;
      E.Lines[Entry.Name] << Line;
    }
  }
  return E;
}
}  // namespace

TListMerge MergeNamedLines(const QStringList& Base, const QStringList& Mine,
                           const QStringList& Theirs, const TEntryOf& EntryOf) {
  const TEntries B = EntriesOf(Base, EntryOf), M = EntriesOf(Mine, EntryOf),
                 T = EntriesOf(Theirs, EntryOf);
  TListMerge Result;
  // The names whose lines are this window's: changed here, and not elsewhere since.
  QHash<QString, bool> Take;
  const auto Decide = [&](const QString& Name) {
    if (Take.contains(Name)) return;
    const QStringList Was = B.Values.value(Name), Now = M.Values.value(Name),
                      File = T.Values.value(Name);
    const bool Changed = Now != Was;
    Take.insert(Name, Changed && (File == Was || File == Now));
    if (Changed && File != Was && File != Now)
      Result.Conflicts.push_back({Name, M.Lines.value(Name), T.Values.contains(Name)});
  };
  for (const TEntries* E : {&B, &M})
    for (auto It = E->Values.cbegin(); It != E->Values.cend(); ++It) Decide(It.key());

  // The file's lines, each kept, dropped, or (the first of a name this window's) replaced by this
  // window's lines of the name; this window's new entries go in before a line of the file.
  const qsizetype N = Theirs.size();
  std::vector<std::optional<QStringList>> Replaced(static_cast<size_t>(N));
  std::vector<bool> Dropped(static_cast<size_t>(N), false);
  std::vector<QStringList> Before(static_cast<size_t>(N) + 1);
  QHash<QString, qsizetype> LastInFile;
  QHash<QString, int> Deleted;  // unnamed lines this window deleted, still to drop
  for (auto It = B.Unnamed.cbegin(); It != B.Unnamed.cend(); ++It)
    if (const int D = It.value() - M.Unnamed.value(It.key()); D > 0) Deleted.insert(It.key(), D);
  for (qsizetype I = 0; I < N; ++I) {
    const QString& Name = T.Of[static_cast<size_t>(I)].Name;
    if (Name.isEmpty()) {
      if (const auto D = Deleted.find(Theirs[I]); D != Deleted.end() && *D > 0) {
        --*D;
        Dropped[static_cast<size_t>(I)] = true;
      }
      continue;
    }
    const bool First = !LastInFile.contains(Name);
    LastInFile.insert(Name, I);
    if (!Take.value(Name)) continue;
    if (First)
      Replaced[static_cast<size_t>(I)] = M.Lines.value(Name);
    else
      Dropped[static_cast<size_t>(I)] = true;
  }
  qsizetype Anchor = 0;
  QHash<QString, int> Seen;  // unnamed lines of Mine met so far
  QSet<QString> Placed;
  for (qsizetype J = 0; J < Mine.size(); ++J) {
    const QString& Name = M.Of[static_cast<size_t>(J)].Name;
    if (Name.isEmpty()) {
      // Beyond the copies Base had, a line this window added.
      if (++Seen[Mine[J]] > B.Unnamed.value(Mine[J]))
        Before[static_cast<size_t>(Anchor)] << Mine[J];
    } else if (const auto At = LastInFile.constFind(Name); At != LastInFile.cend()) {
      Anchor = *At + 1;
    } else if (Take.value(Name) && !Placed.contains(Name)) {
      // All its lines at once, where its first stands in Mine.
      Placed.insert(Name);
      Before[static_cast<size_t>(Anchor)] << M.Lines.value(Name);
    }
  }
  for (qsizetype I = 0; I <= N; ++I) {
    Result.Lines << Before[static_cast<size_t>(I)];
    if (I == N) break;
    if (const auto& R = Replaced[static_cast<size_t>(I)])
      Result.Lines << *R;
    else if (!Dropped[static_cast<size_t>(I)])
      Result.Lines << Theirs[I];
  }
  std::sort(Result.Conflicts.begin(), Result.Conflicts.end(),
            [](const TListConflict& A, const TListConflict& C) { return A.Name < C.Name; });
  return Result;
}

TFileStatus SaveListMerging(const QString& FileName, TFileList List, const QStringList& Base,
                            const QStringList& Mine, const TEntryOf& EntryOf,
                            std::vector<TListConflict>& Conflicts) {
  const QString Name = CleanFileName(FileName);
  Conflicts.clear();
  return WriteMerged(Name, [&]() -> TFileStatus {
    const TReplaceCheck Check = ReplaceCheck(Name, List);
    if (Check.Verdict == TReplace::Unread) return UnreadFileKept(Name);
    if (Check.Verdict == TReplace::Free) return WriteTextLines(Name, Mine, List);
    QStringList Theirs;
    TReadStatus Read;
    if (!ReadListLines(Name, Theirs, nullptr, &Read, List)) {
      if (Read.Missing()) return WriteTextLines(Name, Mine, List);
      Read.Op = TFileOp::Write;  // the reason it cannot be written now
      return Read;
    }
    // Read whole, under the lock: what the merge writes over is what it has read.
    NoteFileRead(Name, Read.State, List);
    TListMerge Merged = MergeNamedLines(Base, Mine, Theirs, EntryOf);
    TFileStatus S = WriteTextLines(Name, Merged.Lines, List);
    if (!S.Ok()) return S;
    if (Merged.Lines != Mine) NoteFileRead(Name, Read.State, List);
    Conflicts = std::move(Merged.Conflicts);
    return S;
  });
}

QString ConflictText(const QString& FileName, const TListConflict& Conflict) {
  const QString Lead = FileName + QStringLiteral(": ") + Conflict.Name +
                       QStringLiteral(
                           " was changed in this window and, since it read the file, by another "
                           "window or program too: ");
  if (Conflict.Lines.isEmpty())
    return Lead + QStringLiteral("the file keeps it, and its deletion here is not saved.");
  QStringList Quoted;
  for (const QString& Line : Conflict.Lines) Quoted << '"' + Line + '"';
  return Lead +
         (Conflict.InFile ? QStringLiteral("the file keeps its own")
                          : QStringLiteral("the file keeps it deleted")) +
         QStringLiteral(", and this window's ") + Quoted.join(QStringLiteral(" and ")) +
         QStringLiteral(" is not saved.");
}
