#!/bin/sh
# SPDX-License-Identifier: MIT
# The nuget.config of a project that takes the package from a local feed:
#   dotnet/nuget-config.sh FEED [LOCAL] >nuget.config
# FEED is the folder of Calarith's .nupkg.  With LOCAL, a folder of the
# other packages, those two are the only sources; without it, the feed
# stands beside the sources that dotnet knows by default (which serve the
# runtime packs of self-contained programs).
set -eu
echo '<?xml version="1.0" encoding="utf-8"?>'
echo '<configuration>'
echo '  <packageSources>'
[ -z "${2:-}" ] || echo '    <clear />'
echo "    <add key=\"calarith\" value=\"$1\" />"
[ -z "${2:-}" ] || echo "    <add key=\"local\" value=\"$2\" />"
echo '  </packageSources>'
echo '</configuration>'
