#!/usr/bin/env bash
# Completes vemo-cli's command lines as bash would, through the installed completion's function,
# and loads the zsh completion into zsh's completion system.
# usage: completion.sh SOURCE_DIR
set -euo pipefail
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/Home" "$work/Work"
touch "$work/home.json"
cd "$work"

source /usr/share/bash-completion/bash_completion
source "$source/data/completions/vemo-cli"

# Completes the end of the line as bash would: words split at blanks, with "=" a word of its own;
# prints the answers sorted, on one line.
complete_line()
{
    COMP_LINE=$1
    COMP_POINT=${#COMP_LINE}
    read -ra COMP_WORDS <<<"${COMP_LINE//=/ = }"
    [[ $COMP_LINE == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _vemo_cli vemo-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf '%s\n' "${COMPREPLY[@]}" | sort | paste -sd' '
}

expect()
{
    local got
    got=$(complete_line "$1")
    if [[ $got != "$2" ]]; then
        echo "$1<TAB> gave '$got', not '$2'" >&2
        exit 1
    fi
}

expect "vemo-cli " "export import list sync"
expect "vemo-cli --" "--help --version"
expect "vemo-cli export --format " "ical json"
expect "vemo-cli import --format i" "ical"
expect "vemo-cli export --format=" "ical json"
expect "vemo-cli export --format=j" "json"
expect "vemo-cli sync Home --" "--dry-run --force --insecure --url --user"
expect "vemo-cli list " "Home Work"
expect "vemo-cli import --format json " "Home Work home.json"
expect "vemo-cli import home.json " "Home Work"
expect "vemo-cli export Home " ""

# zsh takes the function from its #compdef line; a syntax error would stop the loading.
if command -v zsh >/dev/null; then
    ZDOTDIR=$work zsh -f -c "fpath=('$source/data/completions' \$fpath)
        autoload -U compinit && compinit -u -d '$work/zcompdump'
        [[ \$_comps[vemo-cli] == _vemo-cli ]] && autoload -U +X _vemo-cli"
else
    echo "zsh is not installed: its completion was not loaded" >&2
    exit 77
fi
