/*
 * Evaluates a text beside the engine's own work: its blanks are removed, its parentheses checked,
 * and then it is read by the replaying reader or the complex reader. TSideEvaluation holds the
 * engine busy for its lifetime and, depending on the mode, saves and restores the error fields,
 * the current variable and the previous answers. Errors are found in the blank-free text and moved
 * onto the typed text by MapErrorSpan before a message is built. Prepare must succeed before any
 * EvaluatePrepared call; otherwise that call answers Refused, or a syntax error at position 1.
 */
#include "engine/side_eval.h"

#include <algorithm>

#include "engine/complex_eval.h"
#include "engine/extended_bits.h"
#include "engine/format.h"
#include "engine/parser.h"

namespace {

// Puts the previous results back as they were when it was made, if Keep.
class TAnswersKept {
 public:
  // Captures Ans and ComplexAnswer on construction and writes them back on destruction only when
  // Keep is true, so with false an evaluation's writes to them stand.
  explicit TAnswersKept(bool Keep) : FKeep(Keep), FComplex(ComplexAnswer) {
    CopyExtended(FAns, EngineState.Ans);
  }
  ~TAnswersKept() {
    if (!FKeep) return;
    CopyExtended(EngineState.Ans, FAns);
    ComplexAnswer = FComplex;
  }
  TAnswersKept(const TAnswersKept&) = delete;
  TAnswersKept& operator=(const TAnswersKept&) = delete;

 private:
  bool FKeep;
  Extended FAns = 0;
  TComplex FComplex;
};

}  // namespace

std::string StripBlanks(std::string_view Text) {
  std::string S;
  S.reserve(Text.size());
  for (char C : Text)
    if (C != ' ') S += C;
  return S;
}

// With balanced counts, "(a))(" drops to depth -1 at index 3, giving a syntax error at 4. With
// more closes, "a))" has Open 0, so the first ")" is reported, at 2. Since Close exceeds Open,
// that loop always finds one, so the missing-close code at the last position is reached only when
// Open > Close.
bool CheckParentheses(const std::string& S, int& Code, int& Pos) {
  const auto Open = std::count(S.begin(), S.end(), '(');
  const auto Close = std::count(S.begin(), S.end(), ')');
  const int Length = static_cast<int>(S.size());
  if (Open == Close) {
    int Depth = 0;
    for (int I = 0; I < Length; ++I) {
      Depth += S[static_cast<size_t>(I)] == '(' ? 1 : S[static_cast<size_t>(I)] == ')' ? -1 : 0;
      if (Depth < 0) {
        Code = errSyntax;
        Pos = I + 1;
        return false;
      }
    }
    return true;
  }
  if (Open < Close) {
    long Seen = 0;
    for (int I = 0; I < Length; ++I)
      if (S[static_cast<size_t>(I)] == ')' && ++Seen == Open + 1) {
        Code = errTooManyClose;
        Pos = I + 1;
        return false;
      }
  }
  Code = errMissingClose;
  Pos = Length;
  return false;
}

// Blanks are removed from a copy of Typed, leftmost first, until its first P characters match
// Stripped's; K counts them. Then more are removed until the span matches; M counts those. For
// Typed "1 + x)", Stripped "1+x)", Pos 4 and Len 1, two blanks go, so Pos becomes 6, the ")" in
// the typed text.
void MapErrorSpan(const std::string& Typed, const std::string& Stripped, int& Pos, int& Len) {
  const int P = std::max(Pos, 0);
  const int N = std::max(Len, 0);
  std::string Copy = Typed;
  auto Head = [P](const std::string& Text) { return Text.substr(0, static_cast<size_t>(P)); };
  auto Span = [P, N](const std::string& Text) {
    const size_t From = static_cast<size_t>(std::max(P - 1, 0));
    return From >= Text.size() ? std::string() : Text.substr(From, static_cast<size_t>(N));
  };
  int K = 0;
  while (Head(Copy) != Head(Stripped)) {
    const size_t Blank = Copy.find(' ');
    if (Blank == std::string::npos) break;
    Copy.erase(Blank, 1);
    ++K;
  }
  int M = 0;
  while (Span(Copy) != Span(Stripped)) {
    const size_t Blank = Copy.find(' ');
    if (Blank == std::string::npos) break;
    Copy.erase(Blank, 1);
    ++M;
  }
  Pos = P + K;
  Len = N + M;
}

// The flag is cleared before formatting so that only FormatNumber's own failure is seen, and the
// saved error fields are put back afterwards.
std::string FormatAside(int Digits, Extended X, bool* Failed) {
  auto& s = EngineState;
  const bool Flag = s.ErrFlag;
  const int Code = s.ErrCode, Pos = s.ErrPos, Len = s.ErrLen;
  s.ErrFlag = false;
  std::string Text = FormatNumber(Digits, X);
  if (Failed) *Failed = s.ErrFlag;
  s.ErrFlag = Flag;
  s.ErrCode = Code;
  s.ErrPos = Pos;
  s.ErrLen = Len;
  return Text;
}

std::string FormatAside(int Digits, Extended X, std::string_view Typed, TSideResult& Error) {
  bool Failed = false;
  auto& s = EngineState;
  const bool Flag = s.ErrFlag;
  const int Code = s.ErrCode, Pos = s.ErrPos, Len = s.ErrLen;
  s.ErrFlag = false;
  std::string Text = FormatNumber(Digits, X);
  Failed = s.ErrFlag;
  const int FailCode = s.ErrCode;
  s.ErrFlag = Flag;
  s.ErrCode = Code;
  s.ErrPos = Pos;
  s.ErrLen = Len;
  Error = TSideResult{};
  Error.Value = X;
  if (!Failed) {
    Error.Ok = true;
    return Text;
  }
  // The text is returned even on failure, and Value keeps X because ErrorPastEnd builds a fresh
  // result.
  Error = ErrorPastEnd(Typed, FailCode);
  Error.Value = X;
  return Text;
}

TSideResult ErrorPastEnd(std::string_view Typed, int Code) {
  const std::string Typed8(Typed);
  const std::string Stripped = StripBlanks(Typed8);
  TSideResult Error;
  Error.ErrCode = Code;
  // For Typed "2 ^ 9", Stripped has length 3, so Pos starts at 4 and maps to 6, one past the typed
  // text's end.
  Error.ErrPos = static_cast<int>(Stripped.size()) + 1;
  Error.ErrLen = 1;
  MapErrorSpan(Typed8, Stripped, Error.ErrPos, Error.ErrLen);
  Error.Message = ErrorText(Code) + ": position " + std::to_string(Error.ErrPos);
  return Error;
}

void SetInputText(std::string_view Text) {
  if (!EngineBusy()) EngineState.ExprStr.assign(Text);
}

TSideEvaluation::TSideEvaluation(TSideMode Mode) : FMode(Mode) {
  // A nested session belongs to an evaluation that already holds the engine busy, so it only needs
  // the engine not to be pumping.
  FStarted = Mode == TSideMode::Nested ? !EnginePumping() : !EngineBusy();
  if (!FStarted) return;
  // The busy guard is taken before the nested state, and the destructor releases them in reverse
  // order.
  FBusy.emplace();
  if (Mode == TSideMode::Input) {
    EngineSettings.BreakRequested = false;
    EngineState.ErrFlag = false;
    return;
  }
  FNested.emplace();
  if (Mode != TSideMode::Start) return;
  const auto& s = EngineState;
  FErrFlag = s.ErrFlag;
  FErrCode = s.ErrCode;
  FErrPos = s.ErrPos;
  FErrLen = s.ErrLen;
  FErrReason = s.ErrReason;
  FInnerErrCode = s.InnerErrCode;
  FInnerErrPos = s.InnerErrPos;
  FCurVar = CurVar;
  // A Stop pressed while nothing ran must not end this text at its first break check.
  EngineSettings.BreakRequested = false;
}

TSideEvaluation::~TSideEvaluation() {
  if (!FStarted) return;
  if (FMode == TSideMode::Start) {
    auto& s = EngineState;
    s.ErrFlag = FErrFlag;
    s.ErrCode = FErrCode;
    s.ErrPos = FErrPos;
    s.ErrLen = FErrLen;
    s.ErrReason = FErrReason;
    s.InnerErrCode = FInnerErrCode;
    s.InnerErrPos = FInnerErrPos;
    CurVar = FCurVar;
  }
  // The input line's error has been handed over in its result.
  if (FMode == TSideMode::Input) EngineState.ErrFlag = false;
  // The nested state is released before the busy guard, the reverse of the order in which they
  // were taken.
  FNested.reset();
  FBusy.reset();
}

TSideResult TSideEvaluation::Failure(int Code, int Pos, int Len) const {
  TSideResult R;
  R.ErrCode = Code;
  R.ErrPos = Pos;
  // A zero or negative length still marks one character.
  R.ErrLen = std::max(Len, 1);
  MapErrorSpan(FTyped, FText, R.ErrPos, R.ErrLen);
  R.Message = ErrorText(Code) + ": position " + std::to_string(R.ErrPos);
  return R;
}

bool TSideEvaluation::Prepare(std::string_view Typed, TSideResult& Error) {
  FPrepared = false;
  // Any recording of an earlier text is dropped, so a replay never runs the wrong text.
  FTape = {};
  Error = TSideResult{};
  if (!FStarted) {
    Error.Refused = true;
    return false;
  }
  FTyped.assign(Typed);
  FText = StripBlanks(Typed);
  // The input line's text stays the engine's, also when it cannot be read.
  if (FMode == TSideMode::Input) EngineState.ExprStr = FText;
  if (FText.empty()) {
    Error = Failure(errSyntax, 1, 1);
    Error.Empty = true;
    return false;
  }
  int Code = 0, Pos = 0;
  if (!CheckParentheses(FText, Code, Pos)) {
    Error = Failure(Code, Pos, 1);
    // Only a nested session raises the engine's error here; the other modes report the failure in
    // Error alone.
    if (FMode == TSideMode::Nested) {
      // The evaluation that asked sees the failure as the engine's own.
      auto& s = EngineState;
      s.ErrFlag = true;
      s.ErrCode = Code;
      s.ErrPos = Pos;
      s.ErrLen = 1;
    }
    return false;
  }
  FPrepared = true;
  return true;
}

TSideResult TSideEvaluation::EvaluatePrepared(bool WithError) { return Run(WithError, nullptr); }

TSideResult TSideEvaluation::EvaluatePreparedAt(double X, std::optional<double> Y, bool WithError) {
  TPointLetters at;
  at.X = X;
  SetFromDouble(VarValues[varX], X);
  if (Y) {
    at.Y = *Y;
    at.HasY = true;
    // Y goes into the variable slot after X's, and into the letters passed to the replay.
    SetFromDouble(VarValues[varX + 1], *Y);
  }
  return Run(WithError, &at);
}

TSideResult TSideEvaluation::Run(bool WithError, const TPointLetters* At) {
  TSideResult R;
  if (!FStarted || !FPrepared) {
    R.Refused = !FStarted;
    // A started session that was never prepared, or failed to prepare, answers a syntax error at
    // position 1.
    if (FStarted) R = Failure(errSyntax, 1, 1);
    return R;
  }
  auto& s = EngineState;
  // Start and Input put the previous answers back after the run, while Nested leaves them to the
  // evaluation that asked.
  const TAnswersKept answers(FMode != TSideMode::Nested);
  BeginEvaluation();
  const TReplay replay = TryReplay(FText, R.Value, &FTape, At);
  if (replay == TReplay::Replayed) {
    R.Ok = true;
    return R;
  }
  // Without WithError a failed replay is not read again: the flag is raised and the result carries
  // no code, position or message.
  if (replay == TReplay::Failed && !WithError) {
    s.ErrFlag = true;
    R.Value = 0;
    return R;
  }
  // The reader, for the error of a replay that failed, or to record the text.
  R.Value = ::Evaluate(FText, &FTape);
  if (!s.ErrFlag) {
    R.Ok = true;
    return R;
  }
  // Failure builds a new result, so the reader's value is carried over onto it.
  const Extended Value = R.Value;
  R = Failure(s.ErrCode, s.ErrPos, s.ErrLen);
  R.Value = Value;
  return R;
}

TSideResult TSideEvaluation::Evaluate(std::string_view Typed) {
  TSideResult R;
  if (!Prepare(Typed, R)) return R;
  return EvaluatePrepared();
}

void TSideEvaluation::BeginEvaluation() {
  // A nested text shares the asking evaluation's error flag, assignment log and argument depth, so
  // none of them is reset.
  if (FMode == TSideMode::Nested) return;
  EngineState.ErrFlag = false;
  AssignmentLog.Clear();
  EngineSettings.ArgDepth = 0;
}

TSideResult TSideEvaluation::EvaluatePreparedComplex(TComplex& Z) {
  TSideResult R;
  Z = ComplexZero2;
  if (!FStarted || !FPrepared) {
    R.Refused = !FStarted;
    if (FStarted) R = Failure(errSyntax, 1, 1);
    return R;
  }
  const TAnswersKept answers(FMode != TSideMode::Nested);
  BeginEvaluation();
  auto& s = EngineState;
  // The complex reader reports its own codes; a failure it does not name is a syntax error.
  s.ErrCode = errSyntax;
  // The reader gets a copy, so FText stays as prepared whatever the call does to its argument.
  std::string S = FText;
  bool Failed = false;
  int Pos = 0, Len = 0;
  ::CompEvaluate(S, Failed, Pos, Len, Z);
  if (!Failed) {
    R.Ok = true;
    return R;
  }
  // ErrCode keeps the syntax code set above unless the complex reader wrote its own.
  s.ErrFlag = true;
  s.ErrPos = Pos;
  s.ErrLen = std::max(Len, 1);
  return Failure(s.ErrCode, Pos, std::max(Len, 1));
}

void TSideEvaluation::SetAnswer(Extended Value) {
  // Outside Input mode, or in a refused session, the call does nothing.
  if (FStarted && FMode == TSideMode::Input) EngineState.Ans = Value;
}

void TSideEvaluation::SetAnswer(const TComplex& Value) {
  if (FStarted && FMode == TSideMode::Input) ComplexAnswer = Value;
}
