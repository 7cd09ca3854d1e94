/*
 * Hands out the shared open and save dialogs, each reset so it starts in the folder of its last
 * chosen file, proposes no name and shows the first filter.
 */
#include "app/common/dm.h"

#include <QFileInfo>

TDM* DM = nullptr;

TDM::TDM(QObject* Owner) : QObject(Owner) { setObjectName("DM"); }

namespace {
template <class TDialog>
TDialog& Take(TDialog& D) {
  if (!D.FileName.isEmpty()) D.InitialDir = QFileInfo(D.FileName).absolutePath();
  D.FileName.clear();
  D.FilterIndex = 1;
  return D;
}

TSaveDialog& TakeSave(TSaveDialog& D) {
  D.List = TFileList::None;  // the page that saves a list says so
  return Take(D);
}
}  // namespace

TOpenDialog& SharedOpenDialog() {
  static TOpenDialog Own;
  // Until start-up sets DM, a static dialog of this function's own serves instead.
  return Take(DM ? DM->OpenDialog1 : Own);
}

TSaveDialog& SharedSaveDialog() {
  static TSaveDialog Own;
  return TakeSave(DM ? DM->SaveDialog1 : Own);
}
