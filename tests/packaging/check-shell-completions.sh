#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# lumivane-cli's completions for bash, zsh and fish offer exactly the commands and options the program itself
# lists in its help, asked of the real shells where they are installed, and the install puts each file where its
# shell looks.
# Usage: check-shell-completions.sh CMAKE BUILD_DIR COMPLETIONS_DIR LUMIVANE_CLI
set -uo pipefail
source "$(dirname "$0")/checks.sh"

cmake=$1 build_dir=$2 completions=$3 cli=$4
bash_file="$completions/lumivane-cli.bash" zsh_file="$completions/_lumivane-cli" fish_file="$completions/lumivane-cli.fish"

work=$(mktemp -d "${TMPDIR:-/tmp}/lumivane-completions.XXXXXX")
trap 'rm -rf "$work"' EXIT

sorted_words() { tr ' ' '\n' | grep -v '^$' | sort -u; }
# The long options a help text lists.
help_options() { "$cli" "$@" --help 2>&1 | grep -o -E -- '--[a-z][a-z0-9-]*' | sort -u; }
commands=$("$cli" --help | sed -n '/^Commands:/,/^$/p' | awk 'NF > 1 { print $1 }' | sort -u)
anchors=$("$cli" generate --help | tr -s ' \n' ' ' | sed -E 's/.*Anchor of the animation: ([^(]*)\(default.*/\1/' |
    tr -d ',' | sorted_words)
if [ -z "$commands" ] || [ -z "$anchors" ]; then
    echo "FAIL: the help lists no commands or no anchors" >&2
    exit 1
fi

# What bash's completion function offers for the words typed, the last one being the one completed.
bash_offers() {
    # shellcheck disable=SC2016 # expanded by the inner shell
    bash -c 'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _lumivane_cli 2>/dev/null
        printf "%s\n" "${COMPREPLY[@]}"' sh "$bash_file" "$@" | grep -v '^$' | sort -u
}
fish_offers() {
    fish --no-config -c "source '$fish_file'; complete -C'$1'" | cut -f1 | sort -u
}
same() {
    local what=$1 expected=$2 actual=$3
    if [ "$expected" = "$actual" ]; then
        pass
    else
        fail "$what: expected $(tr '\n' ' ' <<<"$expected")but got $(tr '\n' ' ' <<<"$actual")"
    fi
}

check "the bash completion is valid bash" bash -n "$bash_file"
same "bash offers the commands" "$commands" "$(bash_offers lumivane-cli '')"
same "bash offers the options before a command" "$(help_options)" "$(bash_offers lumivane-cli --)"
same "bash offers the anchors after --placement" "$anchors" "$(bash_offers lumivane-cli generate --placement '')"
for command in $commands; do
    same "bash offers the options of $command" "$(help_options "$command")" "$(bash_offers lumivane-cli "$command" --)"
done
mkdir -p "$work/cwd/themes"
: >"$work/cwd/notes.txt"
for command in install test-boot package; do
    same "bash offers folders, not files, for the theme folder of $command" themes \
        "$(cd "$work/cwd" && bash_offers lumivane-cli "$command" --name x '')"
done
same "bash offers pictures as files after --animation" notes.txt \
    "$(cd "$work/cwd" && bash_offers lumivane-cli generate --animation no)"

if command -v fish >/dev/null; then
    check "the fish completion is valid fish" fish --no-execute "$fish_file"
    same "fish offers the commands" "$commands" "$(fish_offers 'lumivane-cli ')"
    same "fish offers the anchors after --placement" "$anchors" "$(fish_offers 'lumivane-cli generate --placement ')"
    for command in $commands; do
        same "fish offers the options of $command" "$(help_options "$command")" "$(fish_offers "lumivane-cli $command --")"
    done
else
    fail "fish is missing; scripts/setup-debian.sh installs it"
fi

# zsh completes only on a terminal, so its file is checked as zsh reads it and by the options it names.
if command -v zsh >/dev/null; then
    check "the zsh completion is valid zsh" zsh -n "$zsh_file"
else
    fail "zsh is missing; scripts/setup-debian.sh installs it"
fi
check "the zsh completion is one for lumivane-cli" grep -q -x '#compdef lumivane-cli' "$zsh_file"
all_options=$({ help_options; for command in $commands; do help_options "$command"; done; } | sort -u)
same "the zsh completion names the options lumivane-cli lists" "$all_options" \
    "$(grep -o -E -- '--[a-z][a-z0-9-]*[[}]' "$zsh_file" | tr -d '[}' | sort -u)"
for command in $commands; do
    check "the zsh completion describes the command $command" grep -q -F "'$command:" "$zsh_file"
done

# Where each shell looks on Debian.
"$cmake" --install "$build_dir" --prefix "$work/usr" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log" >&2; fail "cmake --install failed"; }
check "the bash completion is installed as share/bash-completion/completions/lumivane-cli" \
    cmp -s "$bash_file" "$work/usr/share/bash-completion/completions/lumivane-cli"
check "the zsh completion is installed in share/zsh/vendor-completions" \
    cmp -s "$zsh_file" "$work/usr/share/zsh/vendor-completions/_lumivane-cli"
check "the fish completion is installed in share/fish/vendor_completions.d" \
    cmp -s "$fish_file" "$work/usr/share/fish/vendor_completions.d/lumivane-cli.fish"

finish_checks
