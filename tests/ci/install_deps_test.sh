#!/bin/sh
# SPDX-License-Identifier: MIT
# .ci/install-deps never removes a package: on a machine (faked here by
# dpkg, dpkg-query and apt-get stand-ins on PATH) where the ARM64 cross
# compiler conflicts with an installed g++-multilib, it installs everything
# else with --no-remove, leaves the cross compiler out, and says so.
#   install_deps_test.sh INSTALL_DEPS
set -eu
deps=$1
fake=$(mktemp -d /tmp/calarith-install-deps.XXXXXX)
trap 'rm -rf "$fake"' EXIT
cat >"$fake/dpkg-query" <<'SH'
#!/bin/sh
# Installed: everything but the ARM64 compiler and Wine.
case $3 in g++-aarch64-linux-gnu|wine) exit 1 ;; esac
printf 'install ok installed'
SH
cat >"$fake/dpkg" <<'SH'
#!/bin/sh
echo i386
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
PATH="$fake:$PATH" bash "$deps" 2>"$fake/stderr"
install=$(grep -- ' -y ' "$fake/apt.log")
fail() { echo "$*"; cat "$fake/apt.log" "$fake/stderr"; exit 1; }
case $install in *--no-remove*) ;; *) fail "installed without --no-remove" ;; esac
case $install in *g++-aarch64-linux-gnu*) fail "installed the conflicting package" ;; esac
case $install in *wine*) ;; *) fail "did not install the rest" ;; esac
grep -q "left out g++-aarch64-linux-gnu: installing them would remove g++-multilib" \
  "$fake/stderr" || fail "did not say what it left out"
echo "installs the rest with --no-remove and names what it left out"
