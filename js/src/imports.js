// SPDX-License-Identifier: MIT
// What the module imports from its JavaScript host, named for emscripten's
// linker; the host's own definition is in api.js.
mergeInto(LibraryManager.library, {
  calarith_host_standard_offset: function (address) {},
  calarith_host_tz_text: function (address, capacity) {},
});
