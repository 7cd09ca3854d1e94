/*
 * Defines the shared engine state, settings and digit set, plus the helpers around them: a host
 * fallback, the digit set per radix, saving and restoring the reader context, counted start-up and
 * shut-down, and error recording and messages. RaiseError and NextChar advance the same
 * EngineState.Pos, and SelectRadix keeps Radix, DigitSet and DigitSetVersion in step.
 */
#include "engine/engine_state.h"

#include "engine/engine_busy.h"
#include "engine/engine_host.h"
#include "engine/formula_tape.h"
#include "engine/procedures.h"

TEngineState EngineState;
TEngineSettings EngineSettings;
// Radix -1 takes the default case: '$', '.' and the decimal digits.
TDigitSet DigitSet = DigitSetForRadix(-1);
unsigned DigitSetVersion = 0;

namespace {
TEngineHost DefaultHost;
TEngineHost* InstalledHost = nullptr;
int InitCount = 0;
}  // namespace

void SetEngineHost(TEngineHost* Host) { InstalledHost = Host; }

// With no host installed, or after SetEngineHost(nullptr), calls go to the default host object.
TEngineHost& EngineHost() { return InstalledHost ? *InstalledHost : DefaultHost; }

TDigitSet DigitSetForRadix(int Radix) {
  TDigitSet d;
  auto add = [&d](char From, char To) {
    // The bounds are cast to unsigned char so that characters above 127 index the table by their
    // byte value, not a negative one.
    for (int c = static_cast<unsigned char>(From); c <= static_cast<unsigned char>(To); ++c)
      d.Chars[static_cast<size_t>(c)] = true;
  };
  switch (Radix) {
    case 0:
      add('.', '.');
      add('0', '9');
      break;
    case 1:
      add('$', '$');
      add('0', '9');
      add('A', 'F');
      break;
    case 2:
      add('0', '1');
      break;
    default:
      add('$', '$');
      add('.', '.');
      add('0', '9');
      break;
  }
  return d;
}

void SelectRadix(std::uint8_t Radix) {
  EngineSettings.Radix = Radix;
  DigitSet = DigitSetForRadix(Radix);
  // Holders of an older DigitSet can compare this counter to see that it changed.
  ++DigitSetVersion;
}

TReaderContext SaveReader() {
  const auto& s = EngineState;
  return {s.ExprStr, s.CurChar, s.Pos, s.StartPos, EngineSettings.ArgDepth};
}

void RestoreReader(const TReaderContext& Context) {
  auto& s = EngineState;
  s.ExprStr = Context.ExprStr;
  s.CurChar = Context.CurChar;
  s.Pos = Context.Pos;
  s.StartPos = Context.StartPos;
  EngineSettings.ArgDepth = Context.ArgDepth;
}

unsigned char CharAt(int P) {
  const auto& t = EngineState.ExprStr;
  if (P < 1 || P > static_cast<int>(t.size())) return EndChar;
  return static_cast<unsigned char>(t[static_cast<size_t>(P - 1)]);
}

void PumpMessages() {
  // What the window system does meanwhile is no part of the evaluation: it may start none.
  const TEnginePumpScope Pumping;
  EngineHost().PumpMessages();
}

void EngineInitialize() {
  // Only the first of nested calls initializes; later ones just count.
  if (InitCount++ > 0) return;
  ProceduresInitialize();
}

void EngineFinalize() {
  // Shut-down runs only when the count drops to 0; a call with a count of 0 is ignored, so the
  // count never goes negative.
  if (InitCount == 0 || --InitCount > 0) return;
  ProceduresFinalize();
  ClearReplayCache();
  EngineState.ExprStr.clear();
  EngineState.ExprStr.shrink_to_fit();
}

void RaiseError(const std::string& Text, int Code) {
  auto& s = EngineState;
  s.ErrPos = s.Pos;
  s.ErrFlag = true;
  s.ErrLen = 1;
  // Before the first read CurChar is EndChar and Pos is 0; the space lets the loop run, so the
  // whole text is consumed.
  if (s.CurChar == EndChar && s.Pos == 0) s.CurChar = ' ';
  while (s.CurChar != EndChar) s.CurChar = NextChar(Text);
  s.CurChar = EndChar;
  s.ErrCode = Code;
  s.ErrReason = TOverflowReason::Nesting;
  EngineSettings.ArgDepth = 0;
}

void ClearResult(Extended& Value) {
  Value = 0;
  EngineState.ErrFlag = true;
}

std::string ErrorText(int Code) {
  static const char* const texts[] = {
      "Syntax error",
      "Undefined",
      "Stack overflow",
      "Dummy string",
      "No possibility",
      "Undefined",
      "Extremum not found",
      "Scale Overflow",
      "Argument(s) Error",
      "Average undefined",
      "Argument Negative",
      "Overflow",
      "Function singularity",
      "Division by zero",
      "Empty",
      "working...",
      "Too many \")\"",
      "Missing \"(\"",
      "Missing \")\"",
      "String stack saved",
      "\",\" expected",
      "Interval Error",
      "User break",
      "Change notation",
      "Argument out of range",
      "Missing \";\"",
      "Missing argument",
      nullptr,
      "Underflow",
  };
  // Example: InnerErrCode 13 at InnerErrPos 5 gives User Function Error "Division by zero
  // position: 5"; an inner code of 27 is shown as 1, which stops the recursion and keeps away from
  // the nullptr entry.
  if (Code == errUserFunction) {
    std::string t =
        "User Function Error \"" +
        ErrorText(EngineState.InnerErrCode == errUserFunction ? 1 : EngineState.InnerErrCode) +
        " position: " + std::to_string(EngineState.InnerErrPos) + "\" ";
    if (t.size() > 80) t.resize(80);
    return t;
  }
  if (Code == errStackOverflow && EngineState.ErrReason == TOverflowReason::TooLongToExpand)
    return "User function too long to expand";
  if (Code == errStackOverflow && EngineState.ErrReason == TOverflowReason::NoMemory)
    return "Not enough memory";
  // Codes 0 to 28 index the table; 27 never reaches it, having returned above.
  if (Code < 0 || Code > 28) return "Undefined";
  return texts[Code];
}
