#!/usr/bin/env bash
# Checks the lines a change touches against .clang-format; untouched lines and files are not judged.
# The change is everything since the base (FORMAT_BASE, else where this branch left main, else the last
# commit), committed or not.
set -eu
cd "$(dirname "$0")/.."
if ! command -v git-clang-format >/dev/null 2>&1 || ! command -v clang-format >/dev/null 2>&1; then
    echo "check-format: clang-format is not installed; skipped"
    exit 0
fi
if ! git rev-parse --git-dir >/dev/null 2>&1; then
    echo "check-format: not a git checkout; skipped"
    exit 0
fi
base="${FORMAT_BASE:-}"
if [ -z "$base" ]; then
    if git rev-parse --verify -q main >/dev/null && ! git merge-base --is-ancestor HEAD main; then
        base=$(git merge-base HEAD main)
    elif git rev-parse --verify -q HEAD~1 >/dev/null; then
        base=HEAD~1
    else
        exit 0
    fi
fi
out=$(git clang-format --diff --extensions cpp,h "$base" -- src tests app bench 2>&1) || true
case "$out" in
"" | *"no modified files to format"* | *"did not modify any files"*)
    echo "check-format: the changed lines follow .clang-format"
    exit 0
    ;;
esac
echo "$out"
echo "check-format: the lines above do not follow .clang-format (fix: git clang-format $base)" >&2
exit 1
