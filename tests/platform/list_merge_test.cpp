// A list of named entries saved where nobody can be asked: this window's changes since it read the
// file go into the file as it is now, another's stay, and an entry both changed keeps the file's.
#include "platform/list_merge.h"

#include <gtest/gtest.h>

namespace {
// "name = value", the value compared as a number.
TListEntry Entry(const QString& Line) {
  const qsizetype Eq = Line.indexOf('=');
  if (Eq <= 0) return {};
  return {Line.left(Eq).trimmed(), QString::number(Line.mid(Eq + 1).trimmed().toDouble())};
}

QStringList L(const char* Lines) { return QString(Lines).split('|', Qt::SkipEmptyParts); }
}  // namespace

TEST(ListMerge, ThisWindowsChangesGoIntoTheFileAsItIsNow) {
  struct TCase {
    const char *Base, *Mine, *Theirs, *Merged, *Conflicts;
  };
  const TCase Cases[] = {
      // Added, changed and deleted here; another's entry and a line nobody reads stay, as does an
      // entry this window did not touch in the file's spelling.
      {"a = 1|b = 2|e = 5", "c = 3|a = 1|b = 5", "a=1.0|b = 2|e = 5|d = 4|junk",
       "c = 3|a=1.0|b = 5|d = 4|junk", ""},
      // New entries after the one they follow here.
      {"a = 1|b = 2", "a = 1|n = 9|b = 2", "b = 2|x = 0|a = 1", "b = 2|x = 0|a = 1|n = 9|", ""},
      // The same change on both sides is none to tell.
      {"a = 1", "a = 2", "a = 2", "a = 2", ""},
      // Changed on both sides, deleted here and changed there, changed here and deleted there: the
      // file's stays.
      {"a = 1|b = 1|c = 1", "a = 2|c = 2", "a = 3|b = 9|x = 0", "a = 3|b = 9|x = 0",
       "a:a = 2:in|b::in|c:c = 2:gone"},
      // Lines nobody reads: one deleted here goes (once), one added here comes in.
      {";c|a = 1|;c", ";n|a = 1|;c", ";c|junk|a = 1|;c", ";n|junk|a = 1|;c", ""},
      // A name given twice is one entry of two lines.
      {"f = 1|f = 2", "f = 1|f = 3", "g = 0|f = 1|f = 2", "g = 0|f = 1|f = 3", ""},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Mine);
    const TListMerge M = MergeNamedLines(L(C.Base), L(C.Mine), L(C.Theirs), Entry);
    EXPECT_EQ(M.Lines, L(C.Merged));
    QStringList Conflicts;
    for (const TListConflict& K : M.Conflicts)
      Conflicts << K.Name + ':' + K.Lines.join('+') + ':' + (K.InFile ? "in" : "gone");
    EXPECT_EQ(Conflicts, L(C.Conflicts));
  }
  EXPECT_EQ(ConflictText("/d/Numyx.USR", {"a", {"a = 2"}, true}),
            "/d/Numyx.USR: a was changed in this window and, since it read the file, by another "
            "window or program too: the file keeps its own, and this window's \"a = 2\" is not "
            "saved.");
  EXPECT_EQ(ConflictText("/d/Numyx.USR", {"b", {}, true}),
            "/d/Numyx.USR: b was changed in this window and, since it read the file, by another "
            "window or program too: the file keeps it, and its deletion here is not saved.");
}
