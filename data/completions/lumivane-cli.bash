# SPDX-License-Identifier: GPL-3.0-or-later
# bash completion for lumivane-cli. Plain bash only: it needs none of the bash-completion package's helpers.

_lumivane_cli_folders()
{
    compopt -o filenames
    mapfile -t COMPREPLY < <(compgen -d -- "$1")
}

_lumivane_cli()
{
    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
    local command="" index
    # The first word that is no option names the command; only --help and --version may come before it.
    for ((index = 1; index < COMP_CWORD; index++)); do
        case ${COMP_WORDS[index]} in
            -*) ;;
            *) command=${COMP_WORDS[index]}; break ;;
        esac
    done

    local options="" takes_folder=""
    case $command in
        "")
            if [[ $cur == -* ]]; then
                mapfile -t COMPREPLY < <(compgen -W "--help --help-all --version" -- "$cur")
            else
                mapfile -t COMPREPLY < <(compgen -W "generate install restore test-boot package" -- "$cur")
            fi
            return
            ;;
        generate)
            case $prev in
                --output)
                    _lumivane_cli_folders "$cur"
                    return
                    ;;
                --background | --animation)
                    compopt -o filenames
                    mapfile -t COMPREPLY < <(compgen -f -- "$cur")
                    return
                    ;;
                --placement)
                    mapfile -t COMPREPLY < <(compgen -W "center bottom-center top-center left-center right-center
                        bottom-left bottom-right top-left top-right" -- "$cur")
                    return
                    ;;
                --name | --width | --height | --percent | --fps)
                    return
                    ;;
            esac
            options="--name --output --background --animation --width --height --no-keep-aspect --placement
                --percent --fps --own-timing --no-scale-background --no-preview --prompts --progress-bar --install
                --yes"
            ;;
        install)
            [[ $prev == --name ]] && return
            options="--name --yes"
            takes_folder=1
            ;;
        restore) ;;
        test-boot)
            options="--no-disk"
            takes_folder=1
            ;;
        package)
            case $prev in
                --output)
                    _lumivane_cli_folders "$cur"
                    return
                    ;;
                --maintainer) return ;;
            esac
            options="--output --maintainer --rpm"
            takes_folder=1
            ;;
        *) return ;;
    esac

    if [[ $cur == -* ]]; then
        mapfile -t COMPREPLY < <(compgen -W "$options --help --help-all" -- "$cur")
    elif [[ -n $takes_folder ]]; then
        _lumivane_cli_folders "$cur"
    fi
}
complete -F _lumivane_cli lumivane-cli
