# SPDX-License-Identifier: MIT
# calarith-wasm.js: the module's bytes as a base64 string, which the
# browser entry decodes.
#   cmake -DWASM=calarith.wasm -DOUT=calarith-wasm.js -P wasm-bytes.cmake
file(READ ${WASM} hex HEX)
set(alphabet "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
string(LENGTH "${hex}" length)
set(out "")
set(i 0)
while(i LESS length)
  math(EXPR left "${length} - ${i}")
  if(left GREATER_EQUAL 6)
    string(SUBSTRING "${hex}" ${i} 6 chunk)
    set(pad "")
  elseif(left EQUAL 4)
    string(SUBSTRING "${hex}" ${i} 4 chunk)
    string(APPEND chunk "00")
    set(pad "=")
  else()
    string(SUBSTRING "${hex}" ${i} 2 chunk)
    string(APPEND chunk "0000")
    set(pad "==")
  endif()
  math(EXPR n "0x${chunk}")
  foreach(shift 18 12 6 0)
    math(EXPR k "(${n} >> ${shift}) & 63")
    string(SUBSTRING "${alphabet}" ${k} 1 c)
    string(APPEND out "${c}")
  endforeach()
  if(pad STREQUAL "=")
    string(REGEX REPLACE ".$" "=" out "${out}")
  elseif(pad STREQUAL "==")
    string(REGEX REPLACE "..$" "==" out "${out}")
  endif()
  math(EXPR i "${i} + 6")
endwhile()
file(WRITE ${OUT} "// SPDX-License-Identifier: MIT
// The calarith WebAssembly module, calarith.wasm, as base64: the bytes that
// the browser entry starts from.
export const base64 = \"${out}\";
")
