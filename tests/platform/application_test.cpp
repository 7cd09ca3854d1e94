// The application's title and its shared standard icons.
#include <QApplication>
#include <QGuiApplication>
#include <QStyle>

#include <gtest/gtest.h>

#include "platform/application.h"

namespace {

TEST(Application, TitleIsNoDisplayNameThatCaptionsWouldCarry) {
  auto* App = qobject_cast<TApplication*>(QCoreApplication::instance());
  ASSERT_NE(App, nullptr);
  const QString Name = QCoreApplication::applicationName();
  App->SetTitle("Numyx v.4.24");
  EXPECT_EQ(App->Title(), "Numyx v.4.24");
  // The window system appends a display name that was set to every window's caption.
  EXPECT_EQ(QGuiApplication::applicationDisplayName(), Name);
  App->SetTitle(QString());
}

// A standard icon made anew for every dialog leaves its pixmaps in the pixmap cache under a key
// of its own, after the dialog has gone: each is made once.
TEST(Application, StandardIconsOfDialogsAreMadeOnce) {
  const QStyle* S = QApplication::style();
  for (const auto Which : {QStyle::SP_DirIcon, QStyle::SP_FileIcon, QStyle::SP_MessageBoxWarning,
                           QStyle::SP_DialogSaveButton, QStyle::SP_FileDialogToParent})
    EXPECT_EQ(S->standardIcon(Which).cacheKey(), S->standardIcon(Which).cacheKey()) << Which;
}

}  // namespace
