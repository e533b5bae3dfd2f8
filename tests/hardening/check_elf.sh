#!/bin/sh
# SPDX-License-Identifier: MIT
# The Linux library and tool as they were hardened (cmake/hardening.cmake):
# full RELRO (a GNU_RELRO segment and BIND_NOW), the stack protector's
# check in the library and the tool, a fortified libc call in the tool,
# and on x86 the CET property (IBT, SHSTK) in every object of the
# library.  The linked files cannot carry that property while the C
# library's crti.o and crtn.o lack it, as Debian 12's do; the objects show
# that the code itself is built for it.
#   check_elf.sh READELF LIBRARY ARCHIVE TOOL X86
readelf=$1 library=$2 archive=$3 tool=$4 x86=$5
fail() { echo "$*" >&2; exit 1; }
for f in "$library" "$tool"; do
  "$readelf" -lW "$f" | grep -q GNU_RELRO || fail "$f: no GNU_RELRO segment"
  "$readelf" -dW "$f" | grep -Eq 'BIND_NOW|Flags:.* NOW' || fail "$f: no BIND_NOW"
done
for f in "$library" "$tool"; do
  "$readelf" --dyn-syms -W "$f" | grep -q ' __stack_chk_fail' ||
    fail "$f: no stack protector (-fstack-protector-strong)"
done
# A fortified call is __NAME_chk itself: __stack_chk_fail is none.
"$readelf" --dyn-syms -W "$tool" | grep -Eq ' __[a-z0-9]+_chk(@| |$)' ||
  fail "$tool: no fortified libc call (_FORTIFY_SOURCE)"
if [ "$x86" = ON ]; then
  members=$("$readelf" -nW "$archive" | grep -c '^File: ')
  marked=$("$readelf" -nW "$archive" | grep -c 'x86 feature: IBT, SHSTK')
  [ "$members" -gt 0 ] && [ "$marked" = "$members" ] ||
    fail "$archive: $marked of $members objects carry the CET property"
fi
echo "full RELRO, BIND_NOW, stack protector, fortified calls${x86:+ and CET objects}"
