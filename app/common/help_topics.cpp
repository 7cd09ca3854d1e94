/*
 * Names the manual's contents page as the program's help file.
 */
#include "app/common/help_topics.h"

#include "platform/help.h"

QString AppHelpFile() { return ManualFile(QStringLiteral("index.html")); }
