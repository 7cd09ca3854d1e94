/*
 * Each scope class copies an engine setting in its constructor, overrides it, and writes the copy
 * back in its destructor; the plain functions set display, angle and break settings directly.
 */
#include "engine/engine_scopes.h"

#include "engine/engine_state.h"
#include "engine/variables.h"

TQuadCompareScope::TQuadCompareScope(std::uint8_t Len) : FSaved(EngineSettings.QuadCompareLen) {
  EngineSettings.QuadCompareLen = Len;
}
TQuadCompareScope::~TQuadCompareScope() { EngineSettings.QuadCompareLen = FSaved; }

TDecimalNotationScope::TDecimalNotationScope()
    : FRadix(EngineSettings.Radix), FDisplayMode(EngineSettings.DisplayMode) {
  EngineSettings.Radix = 0;
  // Mode 3 (h:m:s) falls back to 0, while modes 0 to 2 stay as they were.
  if (EngineSettings.DisplayMode > 2) EngineSettings.DisplayMode = 0;
}
TDecimalNotationScope::~TDecimalNotationScope() {
  EngineSettings.Radix = FRadix;
  EngineSettings.DisplayMode = FDisplayMode;
}

void SetDisplayMode(int Mode) { EngineSettings.DisplayMode = static_cast<std::uint8_t>(Mode); }
void SetAngleMode(int Mode) { EngineSettings.AngleMode = static_cast<std::uint8_t>(Mode); }

void RequestBreak() { EngineSettings.BreakRequested = true; }

bool BreakConfirmed() {
  if (!EngineSettings.BreakRequested) return false;
  if (AskBreak()) return true;
  // Only a refused break clears the request; a confirmed one leaves it set.
  EngineSettings.BreakRequested = false;
  return false;
}
