# SPDX-License-Identifier: MIT
# Wine, which runs this build's Windows programs: the runner script, the
# emulator that CTest and the tests put before every program, and the
# fixture that brings Wine's server and prefix up once for a test run.
# Everything about Wine is here; a test asks for it with
# calarith_under_wine(TEST...).
set(CALARITH_WINEPREFIX ${PROJECT_BINARY_DIR}/wineprefix)
set(CALARITH_WINE_RUN ${PROJECT_BINARY_DIR}/wine-run.sh)
configure_file(${CMAKE_CURRENT_LIST_DIR}/templates/wine-run.sh.in ${CALARITH_WINE_RUN}
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
                                GROUP_READ GROUP_EXECUTE WORLD_READ
                                WORLD_EXECUTE @ONLY)
# Every executable target made from here on runs through it.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CALARITH_WINE_RUN})

# The fixture's two tests, added once where the tests are.
function(calarith_wine_fixture)
  add_test(NAME wine_start COMMAND ${CALARITH_WINE_RUN} --start)
  add_test(NAME wine_stop COMMAND ${CALARITH_WINE_RUN} --stop)
  set_tests_properties(wine_start PROPERTIES FIXTURES_SETUP wine)
  set_tests_properties(wine_stop PROPERTIES FIXTURES_CLEANUP wine)
endfunction()

function(calarith_under_wine)
  set_tests_properties(${ARGN} PROPERTIES FIXTURES_REQUIRED wine)
endfunction()
