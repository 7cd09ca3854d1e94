/*
 * Tests the code-page 1252 conversions, the text-file reader and writer, and TStringList.
 * ReadTextLines picks the encoding from a leading mark (UTF-8, UTF-16LE or UTF-16BE), otherwise
 * reads UTF-8, and falls back to code page 1252 when the bytes are not UTF-8. WriteTextLines
 * always writes UTF-8 with LF. TStringList's tests depend on call order, since each step builds on
 * the state the previous one left.
 */
#include "platform/codepage.h"
#include "platform/string_list.h"
#include "platform/text_file.h"
#include "test_util.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

TEST(Codepage, EveryByteHasItsCharacterAndBack) {
  const std::map<int, char16_t> Specials = {
      {0x80, 0x20AC}, {0x82, 0x201A}, {0x83, 0x0192}, {0x84, 0x201E}, {0x85, 0x2026},
      {0x86, 0x2020}, {0x87, 0x2021}, {0x88, 0x02C6}, {0x89, 0x2030}, {0x8A, 0x0160},
      {0x8B, 0x2039}, {0x8C, 0x0152}, {0x8E, 0x017D}, {0x91, 0x2018}, {0x92, 0x2019},
      {0x93, 0x201C}, {0x94, 0x201D}, {0x95, 0x2022}, {0x96, 0x2013}, {0x97, 0x2014},
      {0x98, 0x02DC}, {0x99, 0x2122}, {0x9A, 0x0161}, {0x9B, 0x203A}, {0x9C, 0x0153},
      {0x9E, 0x017E}, {0x9F, 0x0178}};
  for (int b = 0; b < 256; ++b) {
    char16_t Expected = static_cast<char16_t>(b);
    // Bytes listed in Specials map to the listed character; every other byte maps to the character
    // with the same number.
    if (auto it = Specials.find(b); it != Specials.end()) Expected = it->second;
    EXPECT_EQ(Cp1252ToUnicode(static_cast<unsigned char>(b)), Expected) << b;
    // Converting back must return the same byte for all 256 values, so no two bytes share a
    // character.
    EXPECT_EQ(UnicodeToCp1252(Cp1252ToUnicode(static_cast<unsigned char>(b))), b) << b;
  }
  // The engine's own characters.
  EXPECT_EQ(UnicodeToCp1252(U'\u00B2'), 0xB2);
  EXPECT_EQ(UnicodeToCp1252(U'\u00B3'), 0xB3);
  EXPECT_EQ(UnicodeToCp1252(U'\u00BD'), 0xBD);
  EXPECT_EQ(UnicodeToCp1252(U'\u00B6'), 0xB6);
  // Characters outside the code page never become "?" or a control byte.
  for (char32_t c : {U'\u03C0', U'\u221A', U'\U0001F600', U'\u4E2D'}) {
    // Unmapped characters all give Cp1252Replacement, a printable byte at or above 0xA0.
    unsigned char b = UnicodeToCp1252(c);
    EXPECT_EQ(b, Cp1252Replacement);
    EXPECT_NE(b, '?');
    EXPECT_GE(b, 0xA0);
  }
  QString S = QString::fromUtf8(
      "x\xC2\xB2+\xE2\x82\xAC\xF0\x9F\x98\x80");  // x² + € + emoji (a surrogate pair)
  // The emoji's surrogate pair becomes a single byte, not one per UTF-16 unit.
  std::string Bytes = ToCp1252(S);
  EXPECT_EQ(Bytes, std::string("x\xB2+\x80\xA4"));
  EXPECT_EQ(FromCp1252("x\xB2+\x80"), QString::fromUtf8("x\xC2\xB2+\xE2\x82\xAC"));
}

TEST(TextFile, ReadsAnyLineEndAndEitherEncoding) {
  QTemporaryDir Dir;
  const QString F = Dir.filePath("t.txt");
  QStringList L;
  // CRLF, LF and a lone CR each end a line, the empty line between two CRLFs is kept, and a last
  // line with no line end is still read.
  ASSERT_TRUE(PutBytes(F, "one\r\ntwo\nthree\rfour\r\n\r\nsix"));
  ASSERT_TRUE(ReadTextLines(F, L));
  EXPECT_EQ(L, (QStringList{"one", "two", "three", "four", "", "six"}));

  ASSERT_TRUE(PutBytes(F,
                       "\xEF\xBB\xBF"
                       "caf\xC3\xA9\n"));  // UTF-8 with a byte-order mark
  ASSERT_TRUE(ReadTextLines(F, L));
  EXPECT_EQ(L, QStringList{QString::fromUtf8("caf\xC3\xA9")});

  // The length is given because the data holds NUL bytes, which would otherwise end the string.
  ASSERT_TRUE(PutBytes(F, QByteArray("\xFF\xFE[\0A\0]\0\r\0\n\0k\0=\0\xAC\x20", 18)));  // UTF-16LE
  ASSERT_TRUE(ReadTextLines(F, L));
  EXPECT_EQ(L, (QStringList{"[A]", QString::fromUtf8("k=\xE2\x82\xAC")}));
  ASSERT_TRUE(PutBytes(F, QByteArray("\xFE\xFF\0[\0A\0]\0\n\x20\xAC", 12)));  // UTF-16BE
  ASSERT_TRUE(ReadTextLines(F, L));
  EXPECT_EQ(L, (QStringList{"[A]", QString::fromUtf8("\xE2\x82\xAC")}));

  // A mark written twice, or U+FEFF after a UTF-16 mark, is no part of the first line; the
  // bytes a rewrite keeps still hold it.
  ASSERT_TRUE(PutBytes(F,
                       "\xEF\xBB\xBF\xEF\xBB\xBF\xEF\xBB\xBF"
                       "1 10\n\xEF\xBB\xBFx"));
  // All leading marks are dropped, but a U+FEFF at the start of a later line stays as text.
  ASSERT_TRUE(ReadListLines(F, L));
  EXPECT_EQ(L, (QStringList{"1 10", QChar(0xFEFF) + QString("x")}));
  QByteArray Kept;
  // ReadTextUtf8 hands back the bytes with every mark still in place.
  ASSERT_TRUE(ReadTextUtf8(F, Kept, nullptr).Ok());
  EXPECT_TRUE(
      Kept.startsWith("\xEF\xBB\xBF\xEF\xBB\xBF"
                      "1 10"));
  // A repeated UTF-16 mark is dropped like the first.
  ASSERT_TRUE(PutBytes(F, QByteArray("\xFF\xFE\xFF\xFEk\0", 6)));
  ASSERT_TRUE(ReadTextLines(F, L));
  EXPECT_EQ(L, QStringList{"k"});

  // Without a mark, bytes that are not valid UTF-8 are read as code page 1252.
  ASSERT_TRUE(PutBytes(F, "caf\xE9 \x80\r\n"));  // not UTF-8: code page 1252
  ASSERT_TRUE(ReadTextLines(F, L));
  EXPECT_EQ(L, QStringList{QString::fromUtf8("caf\xC3\xA9 \xE2\x82\xAC")});

  // The overlong sequence and the NUL do not fail the read, so only the line count is checked.
  ASSERT_TRUE(PutBytes(F, QByteArray("a\0b\xC0\xAF", 5)));  // overlong UTF-8 and a NUL: still read
  ASSERT_TRUE(ReadTextLines(F, L));
  EXPECT_EQ(L.size(), 1);

  // L still holds the previous lines here, so this shows that a read replaces the list rather than
  // appending to it.
  ASSERT_TRUE(PutBytes(F, ""));
  ASSERT_TRUE(ReadTextLines(F, L));
  EXPECT_TRUE(L.isEmpty());
}

TEST(TextFile, WritesUtf8WithLfAtomically) {
  QTemporaryDir Dir;
  const QString F = Dir.filePath("w.txt");
  ASSERT_TRUE(WriteTextLines(F, {QString::fromUtf8("\xC2\xB2"), "", "end"}));
  // Every line ends in LF, including the last, and the empty middle line is kept.
  EXPECT_EQ(ReadBytes(F), QByteArray("\xC2\xB2\n\nend\n"));

  // A path below a regular file cannot be created, even by root: the write
  // fails, says so, and nothing is left behind.
  EXPECT_EQ(WriteTextLines(F + "/sub.txt", {"x"}).Why, "Not a directory");
  EXPECT_EQ(ReadBytes(F), QByteArray("\xC2\xB2\n\nend\n"));
}

// What is no character (a UTF-16 file's odd last byte, a unit without its pair, a bad byte after a
// UTF-8 mark) reads as U+FFFD, never dropped or "?"; a U+FEFF that starts a later line is text.
TEST(TextFile, BytesThatAreNoCharacterAreNotDroppedAndStayOffTheTextAround) {
  QTemporaryDir Dir;
  const QString F = Dir.filePath("t.txt"), Bad = QString(QChar::ReplacementCharacter);
  const QString Feff = QString(QChar(0xFEFF));
  QStringList L;
  ASSERT_TRUE(PutBytes(F, QByteArray("\xFF\xFE"
                                     "a\0\n\0\xFF\xFE"
                                     "b\0=\0\x01\xD8\n\0Z",
                                     17)));
  ASSERT_TRUE(ReadTextLines(F, L));
  EXPECT_EQ(L, (QStringList{"a", Feff + "b=" + Bad, Bad}));
  // Writing encodes U+FEFF and U+FFFD as UTF-8, so a later read gives the same lines.
  ASSERT_TRUE(WriteTextLines(F, L));
  EXPECT_EQ(ReadBytes(F), QByteArray("a\n\xEF\xBB\xBF"
                                     "b=\xEF\xBF\xBD\n\xEF\xBF\xBD\n"));
  ASSERT_TRUE(ReadListLines(F, L));
  EXPECT_EQ(L, (QStringList{"a", Feff + "b=" + Bad, Bad}));
  // An unpaired surrogate in the string is written as the UTF-8 bytes of U+FFFD.
  ASSERT_TRUE(WriteTextLines(F, {QString(QChar(0xD801)) + "x"}));  // never "?"
  EXPECT_EQ(ReadBytes(F), QByteArray("\xEF\xBF\xBDx\n"));
  // After a UTF-8 mark, a byte that is invalid in UTF-8 becomes U+FFFD instead of falling back to
  // code page 1252.
  ASSERT_TRUE(PutBytes(F, "\xEF\xBB\xBF[S]\nk=\xE9\n"));
  ASSERT_TRUE(ReadTextLines(F, L));
  EXPECT_EQ(L, (QStringList{"[S]", "k=" + Bad}));
}

TEST(StringList, ListSemantics) {
  TStringList L;
  L.Add("beta");
  L.Add("Alpha");
  L.Add("gamma");
  EXPECT_EQ(L.IndexOf("ALPHA"), 1);  // search ignores case by default
  L.SetCaseSensitive(true);
  EXPECT_EQ(L.IndexOf("ALPHA"), -1);
  L.SetCaseSensitive(false);
  // Sorting ignores case, so "Alpha" sorts before "beta".
  L.SetSorted(true);
  EXPECT_EQ(L.List(), (QStringList{"Alpha", "beta", "gamma"}));
  // Under the default dupIgnore, Add returns the index of the existing entry and adds nothing.
  EXPECT_EQ(L.Add("BETA"), 1);  // dupIgnore: the existing one
  EXPECT_EQ(L.Count(), 3);
  L.SetDuplicates(dupAccept);
  // A sorted list inserts in order, so "Delta" goes between "beta" and "gamma".
  EXPECT_EQ(L.Add("Delta"), 2);
  EXPECT_EQ(L.Add("beta"), 1);
  EXPECT_EQ(L.Count(), 5);
  L.SetDuplicates(dupError);
  // Inserting by position into a sorted list throws, and index 5 is out of range once Count is 5.
  EXPECT_THROW(L.Add("gamma"), EStringListError);
  EXPECT_THROW(L.Insert(0, "x"), EStringListError);
  EXPECT_THROW(L.Strings(5), EStringListError);
  EXPECT_THROW(L.Delete(-1), EStringListError);

  TStringList V;
  V.SetText("pi = 3.14\r\nName=Value=2\nnoequals");
  EXPECT_EQ(V.Count(), 3);
  // Names keeps the space before '='. Values splits at the first '=' and ignores the case of the
  // name.
  EXPECT_EQ(V.Names(0), "pi ");
  EXPECT_EQ(V.Values("NAME"), "Value=2");
  EXPECT_EQ(V.Names(2), "");
  // Setting an empty value deletes the entry, so Count drops from 3 to 2.
  V.SetValue("name", "");
  EXPECT_EQ(V.Count(), 2);
  V.SetValue("e", "2.7");
  EXPECT_EQ(V.Strings(2), "e=2.7");
  EXPECT_EQ(V.Text(), "pi = 3.14\nnoequals\ne=2.7\n");
  // Move(2, 0) gives e, pi, noequals, and Exchange(1, 2) then swaps the last two.
  V.Move(2, 0);
  V.Exchange(1, 2);
  EXPECT_EQ(V.List(), (QStringList{"e=2.7", "noequals", "pi = 3.14"}));
}

TEST(StringList, FilesRoundTripAndFailuresKeepTheList) {
  QTemporaryDir Dir;
  TStringList L({"a",
                 QString::fromUtf8("\xC2\xBD"
                                   "x"),
                 ""});
  const QString F = Dir.filePath("l.txt");
  ASSERT_TRUE(L.SaveToFile(F));
  TStringList M;
  ASSERT_TRUE(M.LoadFromFile(F));
  EXPECT_EQ(M.List(), L.List());
  // A failed load leaves the list as it was.
  EXPECT_FALSE(M.LoadFromFile(Dir.filePath("none")));
  EXPECT_EQ(M.List(), L.List());
  EXPECT_FALSE(M.SaveToFile(F + "/x"));
}
