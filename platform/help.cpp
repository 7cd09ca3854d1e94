#include "platform/help.h"

#include "platform/app_services.h"
#include "platform/dialogs.h"
#include "platform/help_window.h"
#include "platform/text_file.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {
QString& HelpFileName() {
  static QString F;
  return F;
}
// A table of a few hundred lines; anything far larger is not one.
constexpr qint64 MaxTopicsSize = 1024 * 1024;

bool IsFile(const QString& FileName) { return !FileName.isEmpty() && QFileInfo(FileName).isFile(); }
}  // namespace

QString ManualDir() { return ProgramDir() + QStringLiteral("/manual"); }
QString ManualFile(const QString& Page) { return ManualDir() + '/' + Page; }

void SetHelpFile(const QString& FileName) { HelpFileName() = FileName; }
QString HelpFile() { return HelpFileName(); }

QString HelpFileMissingText(const QString& FileName) {
  return QStringLiteral("Help file <%1> not found.").arg(FileName);
}

THelpTarget FindHelpTopic(const QString& FileName, int Topic) {
  if (!IsFile(FileName)) return {{}, HelpFileMissingText(FileName)};
  const QFileInfo Help(FileName);
  const QDir Dir = Help.absoluteDir();
  const QString TableName = Dir.filePath(QLatin1String(HelpTopicsName));
  QByteArray Bytes;
  const TReadStatus Read = ReadFileBytes(TableName, Bytes, MaxTopicsSize);
  if (Read.Missing()) return {{}, HelpFileMissingText(TableName)};
  if (!Read) return {{}, FileFailureText(Read, QStringLiteral("Help file <%1> could not be read"))};
  // The whole table is checked, whichever line the topic is on: a damaged table is told as such
  // by every topic, not only by those that come after the damage.
  static const QRegularExpression Blanks(QStringLiteral("\\s+"));
  const QStringList Lines = SplitLines(QString::fromUtf8(Bytes));
  QString Found;
  for (qsizetype N = 0; N < Lines.size(); ++N) {
    const QString Line = Lines[N].trimmed();
    if (Line.isEmpty() || Line.startsWith(u'#')) continue;
    const QStringList Fields = Line.split(Blanks);
    bool Number = false;
    const int LineTopic = Fields.value(1).toInt(&Number);
    // The pages sit side by side in the one folder: a target elsewhere is no page of it.
    const QString Target = Fields.value(2);
    if (Fields.size() != 3 || !Number || Target.startsWith(u'#') || Target.contains(u'/'))
      return {{},
              QStringLiteral("Help file <%1> is damaged at line %2.").arg(TableName).arg(N + 1)};
    if (Found.isEmpty() && Fields[0] == Help.fileName() && LineTopic == Topic) Found = Target;
  }
  if (Found.isEmpty())
    return {{},
            QStringLiteral("Help topic %1 of <%2> is not listed in <%3>.")
                .arg(Topic)
                .arg(Help.absoluteFilePath(), TableName)};
  const qsizetype Hash = Found.indexOf(u'#');
  const QString Page = Dir.filePath(Hash < 0 ? Found : Found.left(Hash));
  if (!IsFile(Page)) return {{}, HelpFileMissingText(Page)};
  QUrl Url = QUrl::fromLocalFile(Page);
  if (Hash >= 0) Url.setFragment(Found.mid(Hash + 1));
  return {Url, {}};
}

bool ShowHelpContext(int Topic) { return ShowHelpTopic(HelpFileName(), Topic); }

bool ShowHelpTopic(const QString& FileName, int Topic) {
  const THelpTarget Target = FindHelpTopic(FileName, Topic);
  if (!Target.Ok()) {
    ShowInformation(Target.Error);
    return false;
  }
  return OpenHelpPage(Target.Page);
}
