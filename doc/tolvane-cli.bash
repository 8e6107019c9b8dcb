# bash completion for tolvane-cli: its options, and file or folder names where an option takes one.
_tolvane_cli() {
  local cur prev
  cur=${COMP_WORDS[COMP_CWORD]}
  prev=${COMP_WORDS[COMP_CWORD-1]}
  local options="-h --help --version -n --offspring -s --seed -o --report --json --genotypes --expected
    --check --phenotypes --hypothesis --alpha --joint --csv --chart --cross --cross-file --make-class --class-list
    --out --grade --answers --grade-csv --key --answer --answer-file --items"
  case $prev in
    -o | --report | --csv | --chart | --cross-file | --make-class | --class-list | --grade | --grade-csv | --key | \
      --answer-file)
      COMPREPLY=($(compgen -f -- "$cur"))
      return
      ;;
    --out | --answers)
      COMPREPLY=($(compgen -d -- "$cur"))
      return
      ;;
    -n | --offspring | -s | --seed | --hypothesis | --alpha | --joint | --cross | --answer)
      COMPREPLY=()
      return
      ;;
  esac
  if [[ $cur == -* ]]; then
    COMPREPLY=($(compgen -W "$options" -- "$cur"))
  else
    COMPREPLY=($(compgen -f -- "$cur"))
  fi
}
complete -o filenames -F _tolvane_cli tolvane-cli
