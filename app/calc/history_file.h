#pragma once
// The history file of the calculator: its two lists (expressions and results, newest first), and
// how a session's entries join what the file holds when it is saved. Plain lists, no window.

#include <QStringList>

#include <vector>

// The longest history entry that the file keeps. A longer one is left out of it rather than
// cut: a cut formula picked after a restart would be evaluated as another one.
inline constexpr qsizetype MaxHistoryEntry = 255;

// The two lists of a history file and the lines that follow them (not ours to drop).
struct THistoryLists {
  QStringList Expressions;
  QStringList Results;
  QStringList Tail;
  bool operator==(const THistoryLists&) const = default;
};

// Reads a history file's lines; entries too long for the file are left out. 0 when they are a
// history, else the line (from 1) where the damage is: a count that is no number, or one that
// promises more lines than follow. Lists then holds the lists read whole before it.
qsizetype ParseHistoryLines(const QStringList& Lines, THistoryLists& Lists);

// One entry of the window's lists as a save sees it.
struct THistoryEntry {
  QString Text;
  bool New = false;    // put into the list since the file was last read or written
  QString Expression;  // of a result evaluated in this session: the expression it belongs to
};
struct THistorySession {
  std::vector<THistoryEntry> Expressions;
  std::vector<THistoryEntry> Results;
};

// Whether the session's lists differ from what was Read, so that the file needs writing.
bool HistoryChanged(const THistorySession& Session, const THistoryLists& Read);

// What the file is to hold: the session's new entries on top of what it holds Now (another
// window or program may have written it since it was Read), without the entries the session
// removed from what it Read. An expression left out (too long, or removed from its list) takes its
// results with it, and a result left out takes its expression unless that keeps another result
// (of this session, or in the file where it stays in place), so that the lists still pair after
// a restart. Within the reader's limits of lines and bytes: the oldest entries go first.
THistoryLists MergedHistory(const THistorySession& Session, const THistoryLists& Read,
                            const THistoryLists& Now);

// The file's lines: each list's count, then its entries, one a line; then the tail.
QStringList HistoryFileLines(const THistoryLists& Lists);
