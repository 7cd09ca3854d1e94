#include "app/common/list_save.h"

#include "platform/dialogs.h"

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
