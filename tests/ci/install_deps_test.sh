#!/bin/sh
# SPDX-License-Identifier: MIT
# .ci/install-deps never removes a package: on a machine (faked here by
# dpkg, dpkg-query and apt-get stand-ins on PATH) where the ARM64 cross
# compiler conflicts with an installed g++-multilib, it installs everything
# else with --no-remove, leaves the cross compiler out, and says so.  It
# reads dpkg's status words as dpkg means them (a package on hold is
# installed, one known but not installed is not), updates the package
# lists before it installs, and adds the i386 architecture where it is
# missing.
#   install_deps_test.sh INSTALL_DEPS
set -eu
deps=$1
fake=$(mktemp -d "${TMPDIR:-/tmp}/calarith-install-deps.XXXXXX")
trap 'rm -rf "$fake"' EXIT
cat >"$fake/dpkg-query" <<'SH'
#!/bin/sh
# Installed: everything but the ARM64 compiler and Wine (32-bit too);
# cmake is on hold, valgrind was removed and is known only by name.
case $3 in
  g++-aarch64-linux-gnu|wine|wine32:i386) exit 1 ;;
  cmake) printf 'hold ok installed' ;;
  valgrind) printf 'unknown ok not-installed' ;;
  *) printf 'install ok installed' ;;
esac
SH
cat >"$fake/dpkg" <<SH
#!/bin/sh
echo "\$*" >>"$fake/dpkg.log"
[ "\$1" = --print-foreign-architectures ] && cat "$fake/foreign"
exit 0
SH
cat >"$fake/apt-get" <<SH
#!/bin/sh
echo "\$*" >>"$fake/apt.log"
case "\$*" in
  *"-s"*g++-aarch64-linux-gnu*) echo "Inst g++-aarch64-linux-gnu"; echo "Remv g++-multilib [4:12.2.0-3]" ;;
  *"-s"*) echo "Inst \$*" ;;
esac
SH
chmod +x "$fake/dpkg-query" "$fake/dpkg" "$fake/apt-get"
fail() { echo "$*"; cat "$fake/apt.log" "$fake/dpkg.log" "$fake/stderr"; exit 1; }
for foreign in i386 ""; do
  echo "$foreign" >"$fake/foreign"
  : >"$fake/apt.log"
  : >"$fake/dpkg.log"
  PATH="$fake:$PATH" bash "$deps" 2>"$fake/stderr"
  install=$(grep -- ' -y ' "$fake/apt.log")
  case $install in *--no-remove*) ;; *) fail "installed without --no-remove" ;; esac
  case $install in *g++-aarch64-linux-gnu*) fail "installed the conflicting package" ;; esac
  case $install in *wine*) ;; *) fail "did not install the rest" ;; esac
  case " $install " in *" cmake "*) fail "took a package on hold for a missing one" ;; esac
  case " $install " in *" valgrind "*) ;; *) fail "took a not-installed package for an installed one" ;; esac
  [ "$(head -n 1 "$fake/apt.log")" = update ] || fail "did not update the package lists first"
  grep -q "left out g++-aarch64-linux-gnu: installing them would remove g++-multilib" \
    "$fake/stderr" || fail "did not say what it left out"
  if [ -n "$foreign" ]; then
    ! grep -q -- --add-architecture "$fake/dpkg.log" || fail "added i386 again"
  else
    grep -q -- '--add-architecture i386' "$fake/dpkg.log" || fail "did not add i386"
  fi
done
echo "installs the rest with --no-remove, names what it left out, reads dpkg's" \
  "status words, updates first, adds i386 where it is missing"
