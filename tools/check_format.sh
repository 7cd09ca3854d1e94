#!/usr/bin/env bash
# Fails when a tracked C++ file differs from what clang-format makes of it (.clang-format at the root).
# The files go to clang-format in batches run side by side: one process a file took minutes on a busy machine.
set -euo pipefail
cd "${1:-$(dirname "${BASH_SOURCE[0]}")/..}"
mapfile -t files < <(git ls-files -co --exclude-standard -- '*.cpp' '*.h')
existing=()
for f in "${files[@]}"; do [[ -f "$f" ]] && existing+=("$f"); done
report=$(printf '%s\0' "${existing[@]}" |
  xargs -0 -n 64 -P "$(nproc 2>/dev/null || echo 4)" clang-format --dry-run -Werror 2>&1 >/dev/null || true)
mapfile -t bad < <(grep -oE '^[^:]+:[0-9]+:[0-9]+: (error|warning)' <<<"$report" | cut -d: -f1 | sort -u)
# A failure that names no file (clang-format missing, a bad style file) still fails the check.
if [[ ${#bad[@]} == 0 && -n "$report" ]]; then
  printf '%s\n' "$report" | head -20
  echo "format check: clang-format failed"
  exit 1
fi
for f in "${bad[@]}"; do echo "not formatted: $f (run clang-format -i $f)"; done
echo "format check: ${#existing[@]} files, $([[ ${#bad[@]} == 0 ]] && echo clean || echo faults)"
[[ ${#bad[@]} == 0 ]]
