# fish completion for hkfedit: CATALOGUE and SCHEME are base names, to
# which the editor appends .TEX and .HKF; then the keep-screen flag @.

function __hkfedit_complete
    set -l typed (commandline -opc)
    set -l current (commandline -ct)
    switch (count $typed)
        case 1 2
            set -l extension tex
            test (count $typed) -eq 2; and set extension hkf
            for file in $current*
                if test -d $file
                    echo $file/
                else if string match -qi -- "*.$extension" $file
                    string replace -r '\.[^.]*$' '' -- $file
                end
            end
        case 3
            echo @
    end
end

complete -c hkfedit -f -a '(__hkfedit_complete)'
complete -c hkfedit -l help -d 'print the usage'
complete -c hkfedit -l version -d 'print the version'
