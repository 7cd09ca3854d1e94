#include "app/common/list_save.h"

#include "platform/dialogs.h"
#include "platform/file_identity.h"

bool SaveListAsking(const QString& FileName, const QStringList& Lines, TFileList List,
                    const TListSaveWords& Words, const TFileState* Agreed) {
  TFileState Agreement = Agreed ? *Agreed : TFileState{};
  TFileStatus S = WriteTextLines(FileName, Lines, List, Agreed ? &Agreement : nullptr);
  while (S.Code == TFileError::Changed) {
    if (AskBeforeLoss(ReplaceQuestion(S), mtWarning, mbYes | mbNo) != mrYes) return false;
    // A yes for this file, as it was found: changed again meanwhile, it is asked about again.
    Agreement = S.State;
    S = WriteTextLines(FileName, Lines, List, &Agreement);
  }
  if (!S.Ok()) ShowError(FileFailureText(S, Words.Lead, Words.Unsaved));
  return S.Ok();
}

void TListBase::Noted(const QString& FileName, const QString& Own, const QStringList& Lines) {
  if (FilePlace(FileName) == FilePlace(Own)) FLines = Lines;
}

TFileStatus TListBase::SaveUnasked(const QString& Own, TFileList List, const QStringList& Lines,
                                   const TEntryOf& EntryOf, std::vector<TListConflict>& Conflicts) {
  const TFileStatus S = SaveListMerging(Own, List, FLines, Lines, EntryOf, Conflicts);
  // What the window holds is what a later merge starts from; the file's other entries are
  // another's changes to it.
  if (S.Ok()) FLines = Lines;
  return S;
}
