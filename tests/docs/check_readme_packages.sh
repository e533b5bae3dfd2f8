#!/bin/sh
# SPDX-License-Identifier: MIT
# The packages that the README's "library alone" commands install are the
# ones .ci/install-deps lists for that path (its group "alone").
#   check_readme_packages.sh README INSTALL_DEPS
want=$(bash "$2" --list alone | tr '\n' ' ' | sed 's/ $//')
got=$(sed -n 's/^apt-get install //p' "$1")
[ "$got" = "$want" ] || {
  echo "the README installs '$got'; .ci/install-deps lists '$want'"
  exit 1
}
echo "the README installs what .ci/install-deps lists: $want"
