/*
 * Byte-level file reading and writing for the platform tests, with a gtest printer that shows a
 * QString in quotes in failure messages.
 */
#pragma once
// Helpers shared by the platform tests.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <ostream>

// Readable texts in the failure messages.
inline void PrintTo(const QString& S, std::ostream* Out) { *Out << '"' << S.toStdString() << '"'; }

inline QByteArray ReadBytes(const QString& FileName) {
  QFile f(FileName);
  // A file that cannot be opened reads as empty.
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

inline bool PutBytes(const QString& FileName, const QByteArray& Bytes) {
  QFile f(FileName);
  if (!f.open(QIODevice::WriteOnly)) return false;
  // True only when every byte was written.
  return f.write(Bytes) == Bytes.size();
}

inline QString DataFile(const char* Name) {
  // NUMYX_TEST_DATA must expand to a string literal, joined to the slash at compile time.
  return QStringLiteral(NUMYX_TEST_DATA "/") + QString::fromUtf8(Name);
}
