#include "platform/application.h"

#include "platform/app_services.h"

#include <QHash>
#include <QIcon>
#include <QProxyStyle>
#include <QStyle>

namespace {
// The style draws a new icon each time a standard one is asked for, and the pixmaps made of it
// are kept in the pixmap cache under that icon's own key: every file dialog and message box
// would leave its folder, file, button and box icons there after it closed, some twenty
// kilobytes a dialog, until the cache is full. Each standard icon is made once and shared.
class TSharedIconStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  QIcon standardIcon(StandardPixmap Which, const QStyleOption* Option,
                     const QWidget* Widget) const override {
    if (Option) return QProxyStyle::standardIcon(Which, Option, Widget);
    const auto Key = qMakePair(int(Which), int(QGuiApplication::layoutDirection()));
    auto It = FIcons.constFind(Key);
    if (It == FIcons.cend())
      It = FIcons.insert(Key, QProxyStyle::standardIcon(Which, nullptr, Widget));
    return *It;
  }

 private:
  mutable QHash<QPair<int, int>, QIcon> FIcons;
};
}  // namespace

TApplication::TApplication(int& Argc, char** Argv) : QApplication(Argc, Argv) {
  // Over the style in force, whichever the desktop or the command line chose.
  setStyle(new TSharedIconStyle(style()->name()));
}

bool TApplication::notify(QObject* Receiver, QEvent* Event) {
  try {
    return QApplication::notify(Receiver, Event);
  } catch (...) {
    ShowException(std::current_exception());
    return true;
  }
}
