# fish completion for hkftool. The commands and their options are read
# from the program's own usage lines, so they follow the program.

# One line per command: "GROUP [NAME] OPERANDS [OPTIONS]".
function __hkftool_usage
    command hkftool --help 2>/dev/null | awk '
        /^(usage:)? +hkftool / { if (entry != "") print entry; sub(/^(usage:)? +hkftool /, ""); entry = $0; next }
        /^ +\[/ && entry != "" { sub(/^ +/, " "); entry = entry $0; next }
        { if (entry != "") print entry; exit }'
end

# The words typed after hkftool that are not options.
function __hkftool_typed
    set -l words (commandline -opc)
    set -e words[1]
    for word in $words
        string match -q -- '-*' $word; or echo $word
    end
end

# The usage line of the command typed so far, or nothing.
function __hkftool_entry
    set -l typed (__hkftool_typed)
    test (count $typed) -ge 1; or return
    for line in (__hkftool_usage)
        set -l words (string split ' ' -- $line)
        if test "$words[1]" = "$typed[1]"
            if string match -qr '^[a-z]+$' -- "$words[2]"
                test (count $typed) -ge 2; and test "$words[2]" = "$typed[2]"; and echo $line
            else
                echo $line
            end
        end
    end
end

function __hkftool_complete
    set -l typed (__hkftool_typed)
    set -l usage (__hkftool_usage)
    if test (count $typed) -eq 0
        for line in $usage
            string match -qr '^-' -- $line; or echo (string split ' ' -- $line)[1]
        end | sort -u
        return
    end
    set -l entry (__hkftool_entry)
    if test -z "$entry"
        for line in $usage
            set -l words (string split ' ' -- $line)
            test "$words[1]" = "$typed[1]"; and echo $words[2]
        end
        return
    end
    # The value of the option before the cursor: its choices, or a file.
    set -l previous (commandline -opc)[-1]
    set -l value (string match -r -- "\[$previous ([^]]+)\]" $entry)[2]
    if string match -q -- '-*' $previous; and test -n "$value"
        if string match -q -- '*|*' $value
            string split '|' -- $value
        else if string match -qr -- '\.|^OUT$|^DIR$' $value
            __fish_complete_path (commandline -ct)
        end
        return
    end
    string match -ar -- '\[(-[-a-z]+)' $entry | string match -r -- '^-.*'
    echo --help
    __fish_complete_path (commandline -ct)
end

complete -c hkftool -f -a '(__hkftool_complete)'
