# SPDX-License-Identifier: MIT
# bash completion for calarith: its commands, its options and their values.
# They are read from the tool itself (calarith --help --json), whose tables
# are their one home, so this file lists none of them.
_calarith() {
  local cur prev data commands options values word i have_command=
  cur=${COMP_WORDS[COMP_CWORD]}
  prev=${COMP_WORDS[COMP_CWORD - 1]}
  data=$("${COMP_WORDS[0]}" --help --json 2>/dev/null) || return 0
  commands=$(grep -o '"name": "[a-z]*", "arguments"' <<<"$data" | cut -d'"' -f4 |
    tr '\n' ' ')
  options=$(grep -o '"name": "--[a-z]*"' <<<"$data" | cut -d'"' -f4)
  case $prev in
    -f | --file)
      mapfile -t COMPREPLY < <(compgen -f -- "$cur")
      return 0 ;;
    --*)
      values=$(grep -o "\"name\": \"$prev\", [^}]*\"values\": \"[^\"]*\"" \
        <<<"$data" | sed 's/.*"values": "\([^"]*\)"$/\1/')
      if [[ -n $values ]]; then
        mapfile -t COMPREPLY < <(compgen -W "$values" -- "$cur")
        return 0
      fi ;;
  esac
  if [[ $cur == -* ]]; then
    mapfile -t COMPREPLY < <(compgen -W "$options" -- "$cur")
    return 0
  fi
  for ((i = 1; i < COMP_CWORD; ++i)); do
    word=${COMP_WORDS[i]}
    [[ $word == -* ]] && continue
    case " $commands " in *" $word "*) have_command=1 ;; esac
  done
  [[ -n $have_command ]] ||
    mapfile -t COMPREPLY < <(compgen -W "$commands" -- "$cur")
  return 0
}
complete -F _calarith calarith
