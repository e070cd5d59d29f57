#!/usr/bin/env bash
# Installs the build into a scratch prefix and runs what was installed: the
# two programs, the bundled files, the manual pages (compressed, linted and
# rendered), the shell completion, and the Debian package with its contents
# list and lintian's verdict.
set -euo pipefail
export LANG=C.UTF-8 LC_ALL=C.UTF-8
for name in HKF_BINARY_DIR HKF_VERSION HKF_INSTALL_PREFIX HKF_DATA_DIR HKF_BINDIR HKF_DATADIR HKF_MANDIR \
            CMAKE_COMMAND CPACK_COMMAND; do
    [ -n "${!name:-}" ] || { echo "FAIL (install): $name is not set (run through ctest)" >&2; exit 1; }
done
scratch=$(mktemp -d "${TMPDIR:-/tmp}/hkf-install-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL (install): $*" >&2; exit 1; }
# Outputs are taken whole before grep -q looks at them: a reader that
# leaves early would end the writer with SIGPIPE, a failure under pipefail.
for tool in mandoc man dpkg-deb lintian fish zsh; do
    command -v "$tool" >/dev/null || fail "$tool is missing (see .ci/run)"
done

prefix=$scratch/prefix
"$CMAKE_COMMAND" --install "$HKF_BINARY_DIR" --prefix "$prefix" >"$scratch/install.log" ||
    fail "cmake --install failed: $(cat "$scratch/install.log")"

# Every file in its place (paths under the prefix, as the package has them).
completions=$HKF_DATADIR/bash-completion/completions
fish_completions=$HKF_DATADIR/fish/vendor_completions.d
zsh_completions=$HKF_DATADIR/zsh/vendor-completions
pages=("$HKF_MANDIR/man1/hkfedit.1.gz" "$HKF_MANDIR/man1/hkftool.1.gz" "$HKF_MANDIR/man5/hkf.5.gz")
files=("$HKF_BINDIR/hkfedit" "$HKF_BINDIR/hkftool" "$HKF_DATADIR/hkfedit/palox.tex"
       "$HKF_DATADIR/hkfedit/demo.hkf" "${pages[@]}" "$completions/hkfedit" "$completions/hkftool"
       "$fish_completions/hkfedit.fish" "$fish_completions/hkftool.fish"
       "$zsh_completions/_hkfedit" "$zsh_completions/_hkftool"
       "$HKF_DATADIR/doc/hkfedit/copyright" "$HKF_DATADIR/doc/hkfedit/changelog.gz")
for file in "${files[@]}"; do [ -f "$prefix/$file" ] || fail "$file was not installed"; done
bin=$prefix/$HKF_BINDIR
share=$prefix/$HKF_DATADIR/hkfedit

# The installed programs: versions, help listing every option.
[ "$("$bin/hkfedit" --version)" = "hkfedit $HKF_VERSION" ] || fail "hkfedit --version: $("$bin/hkfedit" --version)"
[ "$("$bin/hkftool" --version)" = "hkftool $HKF_VERSION" ] || fail "hkftool --version: $("$bin/hkftool" --version)"
help=$("$bin/hkftool" --help) || fail "hkftool --help ended with a failure"
for word in "texts build" "texts dump" "scheme dump" "scheme build" --short --help --version \
            "Exit status" "$HKF_DATA_DIR"; do
    grep -qF -- "$word" <<<"$help" || fail "hkftool --help does not mention $word"
done
help=$("$bin/hkfedit" --help) || fail "hkfedit --help ended with a failure"
for word in CATALOGUE SCHEME @ --help --version "Exit status"; do
    grep -qF -- "$word" <<<"$help" || fail "hkfedit --help does not mention $word"
done

# The installed bundled files are what the build made, and readable.
"$bin/hkftool" scheme dump "$share/demo.hkf" >"$scratch/demo.txt" || fail "scheme dump of the installed demo failed"
grep -q '^\[key line\]' "$scratch/demo.txt" || fail "the dump of the installed demo has no key line"
"$bin/hkftool" scheme dump "$HKF_BINARY_DIR/demo.hkf" | cmp -s - "$scratch/demo.txt" ||
    fail "the installed demo scheme differs from the built one"
"$bin/hkftool" texts dump "$share/palox.tex" >/dev/null || fail "texts dump of the installed catalogue failed"
# The editor loads the installed catalogue (found as palox.TEX without case)
# and stops only for want of a terminal.
status=0
(cd "$scratch" && "$bin/hkfedit" "$share/palox" demo </dev/null >out.txt 2>err.txt) || status=$?
[ "$status" = 1 ] && [ ! -s "$scratch/out.txt" ] && grep -q terminal "$scratch/err.txt" ||
    fail "hkfedit on the installed catalogue: status $status, out $(cat "$scratch/out.txt"), err $(cat "$scratch/err.txt")"

# hkftool show finds the catalogue installed with it, without --texts.
"$bin/hkftool" show "$share/demo.hkf" --keys Right --format text >"$scratch/show.txt" 2>"$scratch/show.err" ||
    fail "hkftool show on the installed files: $(cat "$scratch/show.err")"
grep -q "Colour Scheme Editor" "$scratch/show.txt" || fail "hkftool show drew no title line: $(head -n 3 "$scratch/show.txt")"
# So does an installation moved elsewhere, and the dump names the elements
# from it.
mv "$prefix" "$scratch/moved"
moved=$scratch/moved/$HKF_BINDIR/hkftool
"$moved" show "$scratch/moved/$HKF_DATADIR/hkfedit/demo.hkf" --keys Right --format text >"$scratch/show.txt" \
    2>"$scratch/show.err" || fail "hkftool show of a moved installation: $(cat "$scratch/show.err")"
dump=$("$moved" scheme dump "$scratch/moved/$HKF_DATADIR/hkfedit/demo.hkf") ||
    fail "scheme dump of a moved installation failed"
grep -q '# 30 Title line: row 1$' <<<"$dump" || fail "the dump of a moved installation does not name the title line"
mv "$scratch/moved" "$prefix"

# The manual pages: lint clean (the pages naming each other are not yet in
# the system's manual path, so only that note is allowed) and rendered
# without warnings.
for page in "${pages[@]}"; do
    gzip -t "$prefix/$page" || fail "$page is not a whole gzip file"
    lint=$(mandoc -T lint -W style "$prefix/$page" 2>&1 |
           grep -vE 'STYLE: referenced manual not found: Xr (hkfedit 1|hkftool 1|hkf 5)( \([0-9]+ times\))?$' || true)
    [ -z "$lint" ] || fail "mandoc -T lint $page: $lint"
    MANWIDTH=80 man --warnings -l "$prefix/$page" >"$scratch/page.txt" 2>"$scratch/page.err" ||
        fail "man -l $page failed: $(cat "$scratch/page.err")"
    [ ! -s "$scratch/page.err" ] || fail "man -l $page warned: $(cat "$scratch/page.err")"
    for section in NAME DESCRIPTION "SEE ALSO"; do
        grep -q "^$section" "$scratch/page.txt" || fail "man -l $page shows no $section"
    done
done
for page in hkfedit.1 hkftool.1; do
    text=$(MANWIDTH=80 man -l "$prefix/$HKF_MANDIR/man1/$page.gz") || fail "man -l $page failed"
    grep -q '^EXIT STATUS' <<<"$text" || fail "$page has no EXIT STATUS"
done
changes=$(gzip -dc "$prefix/$HKF_DATADIR/doc/hkfedit/changelog.gz") || fail "the changelog does not unpack"
changes=${changes%%$'\n'*}
[[ $changes == "hkfedit ($HKF_VERSION) "* ]] || fail "the changelog's latest entry is not $HKF_VERSION: $changes"

# The completion, sourced into a plain bash, completes with the installed
# programs: hkftool's subcommands come from its own help.
for program in hkfedit hkftool; do
    spec=$(bash -c "source '$prefix/$completions/$program' && complete -p $program") ||
        fail "sourcing the $program completion failed"
    [ "$spec" = "complete -F _$program $program" ] || fail "$program completion: $spec"
done
words=$(PATH=$bin:$PATH bash -c "source '$prefix/$completions/hkftool'
    COMP_WORDS=(hkftool scheme ''); COMP_CWORD=2; _hkftool; echo \"\${COMPREPLY[*]}\"
    COMP_WORDS=(hkftool show x.hkf --format ''); COMP_CWORD=4; _hkftool; echo \"\${COMPREPLY[*]}\"")
[ "$words" = $'dump build new set get diff check --help\nsvg html ansi text' ] ||
    fail "hkftool completion offers: $words"
words=$(PATH=$bin:$PATH fish -c "source '$prefix/$fish_completions/hkftool.fish'
    complete -C 'hkftool scheme ' | string split -f1 \t | string join ' '")
[ "$words" = "build check diff dump get new set" ] || fail "hkftool fish completion offers: $words"
for program in hkfedit hkftool; do
    zsh -n "$prefix/$zsh_completions/_$program" || fail "the zsh completion of $program does not parse"
done

# The Debian package holds the same files under the configured prefix.
"$CPACK_COMMAND" -G DEB --config "$HKF_BINARY_DIR/CPackConfig.cmake" -B "$scratch/package" >"$scratch/cpack.log" 2>&1 ||
    fail "cpack failed: $(cat "$scratch/cpack.log")"
packages=("$scratch/package"/*.deb)
package=${packages[0]}
[ -f "$package" ] || fail "cpack made no package: $(cat "$scratch/cpack.log")"
[ "$(dpkg-deb -f "$package" Package Version)" = $'Package: hkfedit\nVersion: '"$HKF_VERSION" ] ||
    fail "package fields: $(dpkg-deb -f "$package" Package Version)"
contents=$(dpkg-deb -c "$package" | awk '{ print $NF }')
for file in "${files[@]}"; do
    grep -qxF ".${HKF_INSTALL_PREFIX%/}/$file" <<<"$contents" ||
        fail "the package does not hold ${HKF_INSTALL_PREFIX%/}/$file: $contents"
done
depends=$(dpkg-deb -f "$package" Depends) || fail "dpkg-deb -f $package failed"
grep -q ncurses <<<"$depends" || fail "the package does not depend on ncurses"

# lintian finds no error in the package a system gets, which lies under /usr
# (under /usr/local every file would be one).
"$CPACK_COMMAND" -G DEB --config "$HKF_BINARY_DIR/CPackConfig.cmake" -B "$scratch/system" \
    -D CPACK_PACKAGING_INSTALL_PREFIX=/usr >"$scratch/cpack.log" 2>&1 || fail "cpack for /usr failed: $(cat "$scratch/cpack.log")"
lint=$(lintian "$scratch/system"/*.deb 2>&1 | grep -v 'running with root privileges' || true)
! grep -q '^E:' <<<"$lint" || fail "lintian: $lint"
echo "PASS (install): installed into $prefix, pages clean, package $(basename "$package")"
