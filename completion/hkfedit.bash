# bash completion for hkfedit: CATALOGUE and SCHEME are base names, to
# which the editor appends .TEX and .HKF; then the keep-screen flag @.

# The files of that extension (in any case) without it, and directories.
_hkfedit_bases() {
    local cur=$1 extension=$2 file
    compopt -o filenames 2>/dev/null
    COMPREPLY=($(compgen -d -- "$cur"))
    while IFS= read -r file; do
        [[ ${file,,} == *."$extension" ]] && COMPREPLY+=("${file%.*}")
    done < <(compgen -f -- "$cur")
}

_hkfedit() {
    local cur=${COMP_WORDS[COMP_CWORD]}
    COMPREPLY=()
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "--help --version" -- "$cur"))
        return
    fi
    case $COMP_CWORD in
    1) _hkfedit_bases "$cur" tex ;;
    2) _hkfedit_bases "$cur" hkf ;;
    3) COMPREPLY=(@) ;;
    esac
}

complete -F _hkfedit hkfedit
