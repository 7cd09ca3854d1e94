// The files a run could not read, known by what they are rather than by their name, and the
// clean spelling of names; and the writer's rewrite in place where a folder refuses the rename.
#include "platform/file_identity.h"
#include "platform/text_file.h"
#include "test_util.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <cerrno>

namespace {
ino_t Inode(const QString& F) {
  struct stat St {};
  return ::stat(QFile::encodeName(F).constData(), &St) == 0 ? St.st_ino : 0;
}

// The file as a read of all its bytes finds it.
TFileState Seen(const QString& F) {
  TFileState S;
  FileDigest(F, &S);
  return S;
}
}  // namespace

TEST(UnreadFiles, NoSpellingOfARefusedFileReplacesItUntilItIsReadWhole) {
  QTemporaryDir Dir;
  const TFileList Users = TFileList::UserVariables;
  const QString F = Dir.filePath("Numyx.USR");
  ASSERT_TRUE(QDir().mkdir(Dir.filePath("sub")) && QFile::link(Dir.path(), Dir.filePath("alias")) &&
              QFile::link("Numyx.USR", Dir.filePath("link.USR")));
  ASSERT_TRUE(PutBytes(F, QByteArray(MaxListFileLines + 1, '\n')));
  QStringList Lines;
  EXPECT_FALSE(ReadListLines(Dir.filePath("link.USR"), Lines, nullptr, nullptr, Users));
  EXPECT_FALSE(ReadListLines(Dir.filePath("missing.USR"), Lines));  // nothing to keep there
  EXPECT_TRUE(WriteFileBytes(Dir.filePath("missing.USR"), "m\n"));
  for (const QString& Name : {F, Dir.filePath("alias/Numyx.USR"), Dir.filePath("./Numyx.USR"),
                              Dir.filePath("sub/../Numyx.USR"), Dir.filePath("link.USR")}) {
    SCOPED_TRACE(Name.toStdString());
    EXPECT_EQ(ReplaceCheck(Name, Users).Verdict, TReplace::Unread);
    EXPECT_EQ(CanWriteFile(Name).Code, TFileError::KeptUnread);
    const TFileState Agreed = Seen(Name);
    const TFileStatus S = WriteTextLines(Name, {"x"}, Users, &Agreed);
    EXPECT_EQ(S.Code, TFileError::KeptUnread);
    EXPECT_EQ(S.FileName, CleanFileName(Name));
  }
  EXPECT_EQ(ReadBytes(F).size(), MaxListFileLines + 1);
  // Read whole, it is free again; refused again, kept again.
  NoteFileRead(Dir.filePath("alias/Numyx.USR"), Seen(F), Users);
  EXPECT_TRUE(WriteTextLines(F, {"a = 1"}, Users));
  NoteUnreadFile(F, Seen(F), Users);
  EXPECT_EQ(WriteTextLines(F, {"b = 2"}, Users).Code, TFileError::KeptUnread);
  // Other contents put there since are not what was refused.
  struct stat St {};
  ASSERT_EQ(::stat(QFile::encodeName(F).constData(), &St), 0);
  const timespec Later[2] = {St.st_atim, {St.st_mtim.tv_sec + 1, St.st_mtim.tv_nsec}};
  ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(F).constData(), Later, 0), 0);
  const TFileStatus Found = WriteTextLines(F, {"c = 3"}, Users);
  EXPECT_EQ(Found.Code, TFileError::Changed);
  EXPECT_TRUE(WriteTextLines(F, {"c = 3"}, Users, &Found.State));
  EXPECT_EQ(ReadBytes(F), "c = 3\n");
  // Each list for itself: a file that one list refused and another read whole is the other's
  // to save; a write by one makes the file unknown to the others.
  const TFileList Funcs = TFileList::UserFunctions;
  NoteUnreadFile(F, Seen(F), Users);
  NoteFileRead(F, Seen(F), Funcs);
  EXPECT_EQ(ReplaceCheck(F, Users).Verdict, TReplace::Unread);
  EXPECT_EQ(ReplaceCheck(F, TFileList::None).Verdict, TReplace::Unread);
  EXPECT_TRUE(WriteTextLines(F, {"f(x)=x"}, Funcs));
  EXPECT_EQ(ReplaceCheck(F, Funcs).Verdict, TReplace::Free);
  // The users' list met this file before it was written: changed since, for them.
  EXPECT_EQ(ReplaceCheck(F, Users).Verdict, TReplace::Changed);
  EXPECT_EQ(ReadBytes(F), "f(x)=x\n");
}

TEST(UnreadFiles, NamesAreCleanedWithoutLeadingElsewhere) {
  QTemporaryDir Dir;
  const QString D = Dir.path();
  ASSERT_TRUE(QDir().mkpath(D + "/rw") && QDir().mkpath(D + "/deep/real"));
  ASSERT_TRUE(QFile::link(D + "/deep/real", D + "/ro"));
  EXPECT_EQ(CleanFileName(D + "/./rw//x.FNC"), D + "/rw/x.FNC");
  EXPECT_EQ(CleanFileName(D + "/rw/../rw/x.FNC"), D + "/rw/x.FNC");
  // ".." after a link goes up from where the link leads.
  EXPECT_EQ(CleanFileName(D + "/ro/../x.FNC"), QDir(D).canonicalPath() + "/deep/x.FNC");
  EXPECT_EQ(CleanFileName("x.FNC"), "x.FNC");
  EXPECT_EQ(CleanFileName(""), "");
  // The writer's messages name it so too.
  EXPECT_EQ(WriteFileBytes(D + "/./nowhere/../nofolder/x.FNC", "x").FileName,
            D + "/nofolder/x.FNC");
}

// A folder that lets the file be written but not replaced (sticky, another user's file): the
// file is rewritten in place, and a failure midway puts the old bytes back.
TEST(HostileFiles, ARefusedRenameRewritesInPlace) {
  QTemporaryDir Dir;
  const QString F = Dir.filePath("Numyx.FNC");
  ASSERT_TRUE(PutBytes(F, "old contents\n"));
  const ino_t Before = Inode(F);
  SetFailNextRename(EPERM);
  const TFileStatus S = WriteFileBytes(F, "new\n");
  EXPECT_TRUE(S) << S.Text().toStdString();
  EXPECT_EQ(ReadBytes(F), "new\n");
  EXPECT_EQ(Inode(F), Before);
  SetFailNextRename(EACCES);
  SetFailWritesAfter(22);  // the new file whole, then two bytes in place
  EXPECT_EQ(WriteFileBytes(F, "longer new contents\n").Text(), F + ": No space left on device");
  SetFailWritesAfter(-1);
  EXPECT_EQ(ReadBytes(F), "new\n");
  // Other refusals are reported as they are, and leave no file behind.
  SetFailNextRename(EXDEV);
  EXPECT_EQ(WriteFileBytes(F, "x\n").Text(), F + ": Invalid cross-device link");
  EXPECT_EQ(ReadBytes(F), "new\n");
  EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Numyx.FNC"});
}

TEST(UnreadFiles, AMergedSaveThatAnEditorOvertakesMergesAgain) {
  QTemporaryDir Dir;
  const QString F = Dir.filePath("Numyx.HST");
  ASSERT_TRUE(WriteTextLines(F, {"old"}).Ok());
  int Attempts = 0;
  // A program that takes no lock writes between this window's read and its write, once.
  const TFileStatus S = WriteMerged(F, [&] {
    QStringList Lines;
    TReadStatus Read;
    EXPECT_TRUE(ReadListLines(F, Lines, nullptr, &Read, TFileList::History));
    NoteFileRead(F, Read.State, TFileList::History);
    if (Attempts++ == 0) {
      QFile Other(F);
      EXPECT_TRUE(Other.open(QIODevice::WriteOnly | QIODevice::Append));
      Other.write("theirs\n");
    }
    return WriteTextLines(F, Lines << "mine", TFileList::History);
  });
  EXPECT_TRUE(S.Ok()) << S.Text().toStdString();
  EXPECT_EQ(Attempts, 2);
  QFile Back(F);
  ASSERT_TRUE(Back.open(QIODevice::ReadOnly));
  EXPECT_EQ(Back.readAll(), "old\ntheirs\nmine\n");
}

// What a list notes is the file whose bytes it read, not whatever its name leads to once it has
// taken them; and where the time stamps cannot show a change (the same size within one second,
// or a time set back as touch -r does), the contents do.
TEST(UnreadFiles, TheFileReadIsNotedAndItsContentsTellWhatTheStampsCannot) {
  QTemporaryDir Dir;
  const QString F = Dir.filePath("Numyx.USR"), Other = Dir.filePath("other");
  const TFileList Users = TFileList::UserVariables;
  ASSERT_TRUE(PutBytes(F, "a = 1\n"));
  QStringList Lines;
  TReadStatus Read;
  ASSERT_TRUE(ReadListLines(F, Lines, nullptr, &Read, Users));
  // Another program puts a new file in its place while the list is taking the lines.
  ASSERT_TRUE(PutBytes(Other, "theirs = 2\n"));
  ASSERT_TRUE(QFile::rename(Other, F) || (QFile::remove(F) && QFile::rename(Other, F)));
  NoteFileRead(F, Read.State, Users);
  EXPECT_EQ(WriteTextLines(F, {"a = 1"}, Users).Code, TFileError::Changed);
  EXPECT_EQ(ReadBytes(F), "theirs = 2\n");

  // Read whole now, then changed to a text of the same size, its time stamp put back.
  ASSERT_TRUE(ReadListLines(F, Lines, nullptr, &Read, Users));
  NoteFileRead(F, Read.State, Users);
  struct stat St {};
  const QByteArray Path = QFile::encodeName(F);
  ASSERT_EQ(::stat(Path.constData(), &St), 0);
  ASSERT_TRUE(PutBytes(F, "theirs = 3\n"));
  const timespec Back[2] = {St.st_atim, St.st_mtim};
  ASSERT_EQ(::utimensat(AT_FDCWD, Path.constData(), Back, 0), 0);
  const TFileStatus S = WriteTextLines(F, {"a = 1"}, Users);
  EXPECT_EQ(S.Code, TFileError::Changed);
  EXPECT_EQ(S.Since, TSince::Read);
  EXPECT_EQ(ReadBytes(F), "theirs = 3\n");
  // A new mode alone changes no line: the list's own file stays free.
  ASSERT_TRUE(ReadListLines(F, Lines, nullptr, &Read, Users));
  NoteFileRead(F, Read.State, Users);
  ASSERT_EQ(::chmod(Path.constData(), 0640), 0);
  EXPECT_TRUE(WriteTextLines(F, {"a = 1"}, Users));
}
