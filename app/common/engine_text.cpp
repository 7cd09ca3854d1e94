/*
 * Checks a text's length against the engine's limit, refusing an over-long text with one error
 * message that names the limit.
 */
#include "app/common/engine_text.h"

#include "engine/engine_state.h"
#include "platform/dialogs.h"

bool FitsTheEngine(const QString& Text) {
  if (Text.size() <= MaxExprLength) return true;
  ShowError(QStringLiteral("The text is longer than the %1 characters that can be calculated")
                .arg(MaxExprLength));
  return false;
}
