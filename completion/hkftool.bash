# bash completion for hkftool. The commands and their options are read
# from the program's own usage lines, so they follow the program.

# One line per command: "GROUP [NAME] OPERANDS [OPTIONS]".
_hkftool_usage() {
    "$1" --help 2>/dev/null | awk '
        /^(usage:)? +hkftool / { if (entry != "") print entry; sub(/^(usage:)? +hkftool /, ""); entry = $0; next }
        /^ +\[/ && entry != "" { sub(/^ +/, " "); entry = entry $0; next }
        { if (entry != "") print entry; exit }'
}

_hkftool() {
    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
    local program=${COMP_WORDS[0]} usage group="" name="" names entry i word
    usage=$(_hkftool_usage "$program")
    COMPREPLY=()
    for ((i = 1; i < COMP_CWORD; i++)); do
        word=${COMP_WORDS[i]}
        [[ $word == -* ]] && continue
        if [[ -z $group ]]; then
            group=$word
            names=$(awk -v g="$group" '$1 == g && $2 ~ /^[a-z]+$/ { print $2 }' <<<"$usage")
            [[ -n $names ]] || break
        else
            name=$word
            break
        fi
    done
    if [[ -z $group ]]; then
        COMPREPLY=($(compgen -W "$(awk '$1 !~ /^-/ { print $1 }' <<<"$usage" | sort -u) --help --version" -- "$cur"))
        return
    fi
    if [[ -n $names && -z $name ]]; then
        COMPREPLY=($(compgen -W "$names --help" -- "$cur"))
        return
    fi
    if [[ -n $name ]]; then
        entry=$(awk -v g="$group" -v n="$name" '$1 == g && $2 == n' <<<"$usage")
    else
        entry=$(awk -v g="$group" '$1 == g' <<<"$usage")
    fi
    # An option with a value: its choices ("svg|html"), a file, or nothing.
    local value
    value=$(grep -oE -- "\[$prev [^]]+\]" <<<"$entry" | head -n 1)
    if [[ -n $value && $prev == -* ]]; then
        value=${value#"[$prev "}
        value=${value%]}
        if [[ $value == *"|"* ]]; then
            COMPREPLY=($(compgen -W "${value//|/ }" -- "$cur"))
        elif [[ $value == *.* || $value == OUT ]]; then
            compopt -o filenames 2>/dev/null
            COMPREPLY=($(compgen -f -- "$cur"))
        fi
        return
    fi
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$(grep -oE -- '\[-[-a-z]*' <<<"$entry" | tr -d '[') --help" -- "$cur"))
        return
    fi
    compopt -o filenames 2>/dev/null
    COMPREPLY=($(compgen -f -- "$cur"))
}

complete -F _hkftool hkftool
