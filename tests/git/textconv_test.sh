#!/usr/bin/env bash
# The README's recipe for scheme files in git: with the textconv driver,
# git diff shows a scheme's change as lines of its text form; one changed
# colour is one line out and one line in.
set -euo pipefail
hkftool=${HKFTOOL:?run through ctest}
command -v git >/dev/null || { echo "FAIL (git textconv): git is missing" >&2; exit 1; }
scratch=$(mktemp -d "${TMPDIR:-/tmp}/hkf-git-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL (git textconv): $*" >&2; exit 1; }
export HOME=$scratch GIT_CONFIG_NOSYSTEM=1 GIT_AUTHOR_NAME=test GIT_AUTHOR_EMAIL=test@test.invalid \
       GIT_COMMITTER_NAME=test GIT_COMMITTER_EMAIL=test@test.invalid
cd "$scratch"
git init -q repo
cd repo
echo '*.hkf diff=hkf' >.gitattributes
git config diff.hkf.textconv "'$hkftool' scheme dump"
"$hkftool" scheme new my.hkf
git add .gitattributes my.hkf
git commit -qm "a new scheme"
"$hkftool" scheme set my.hkf 1.0="yellow on blue"
diff=$(git --no-pager diff --no-color)
changed=$(grep -E '^[-+]' <<<"$diff" | grep -vE '^(---|\+\+\+) ' || true)
[ "$(grep -c '^-' <<<"$changed")" = 1 ] && [ "$(grep -c '^+' <<<"$changed")" = 1 ] ||
    fail "expected one line out and one in: $diff"
grep -q '^-1\.0 = black on cyan' <<<"$changed" && grep -q '^+1\.0 = yellow on blue' <<<"$changed" ||
    fail "not the title line's colour: $changed"
# Without the driver it is a binary file.
diff=$(git --no-pager diff --no-textconv --no-color)
grep -q '^Binary files' <<<"$diff" || fail "without textconv git still shows text"
echo "PASS (git textconv)"
