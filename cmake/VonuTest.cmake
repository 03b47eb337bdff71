# vonu_add_test(<name> [COMMA_LOCALE] [ON_SERVER | SERVER_ONLY] SOURCES <files...> LIBS <targets...>)
# One Qt Test executable per unit, registered with CTest and run headless. COMMA_LOCALE registers
# it a second time as <name>_comma_locale, run under de_DE.UTF-8 (decimal comma), so numbers that
# follow the process locale show up as failures. ON_SERVER registers it again as <name>_server, run
# against a throw-away PostgreSQL cluster that the fixture "server" starts for the run and stops
# after it (scripts/pgcluster). SERVER_ONLY registers the server run alone.
set(VONU_LOCALE_DIR ${CMAKE_BINARY_DIR}/locale)
add_test(NAME comma_locale
  COMMAND ${CMAKE_COMMAND} -DOUT=${VONU_LOCALE_DIR} -P ${CMAKE_CURRENT_LIST_DIR}/MakeCommaLocale.cmake)
set_tests_properties(comma_locale PROPERTIES FIXTURES_SETUP comma_locale)

set(VONU_CLUSTER_DIR ${CMAKE_BINARY_DIR}/pgcluster)
set(VONU_CLUSTER_SETTINGS ${CMAKE_BINARY_DIR}/pgcluster.settings)
add_test(NAME server_start COMMAND sh -c
  "umask 077; bash '${PROJECT_SOURCE_DIR}/scripts/pgcluster' stop '${VONU_CLUSTER_DIR}'; bash '${PROJECT_SOURCE_DIR}/scripts/pgcluster' start '${VONU_CLUSTER_DIR}' > '${VONU_CLUSTER_SETTINGS}'")
set_tests_properties(server_start PROPERTIES FIXTURES_SETUP server TIMEOUT 120)
add_test(NAME server_stop COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/pgcluster stop ${VONU_CLUSTER_DIR})
set_tests_properties(server_stop PROPERTIES FIXTURES_CLEANUP server)

# Each test gets a temporary folder of its own (TMPDIR, which QDir::tempPath and QTemporaryDir
# follow), made afresh before the run; test_temp_left_behind, run after every test that has one,
# fails naming whatever a test left there, and otherwise removes the folders. A test writes only
# inside its own temporary folders and removes them. The folders sit beside the build tree, not
# in it: an installed program unpacked there must not count as one of the build.
set(VONU_TEST_TEMP ${CMAKE_BINARY_DIR}-testtemp)
set(VONU_TEST_TEMP_LIST ${CMAKE_BINARY_DIR}/testtemp.list)
file(WRITE ${VONU_TEST_TEMP_LIST} "")
add_test(NAME test_temp_clear COMMAND ${CMAKE_COMMAND} -DROOT=${VONU_TEST_TEMP} -DLIST=${VONU_TEST_TEMP_LIST} -DSTEP=clear
  -P ${CMAKE_CURRENT_LIST_DIR}/TestTemp.cmake)
set_tests_properties(test_temp_clear PROPERTIES FIXTURES_SETUP test_temp)
add_test(NAME test_temp_left_behind COMMAND ${CMAKE_COMMAND} -DROOT=${VONU_TEST_TEMP} -DSTEP=check
  -P ${CMAKE_CURRENT_LIST_DIR}/TestTemp.cmake)
set_tests_properties(test_temp_left_behind PROPERTIES FIXTURES_CLEANUP test_temp)

# vonu_own_temp(<test>): runs the registered test with a temporary folder of its own.
function(vonu_own_temp test)
  file(APPEND ${VONU_TEST_TEMP_LIST} "${test}\n")
  set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT "TMPDIR=${VONU_TEST_TEMP}/${test}")
  set_property(TEST ${test} APPEND PROPERTY FIXTURES_REQUIRED test_temp)
endfunction()

function(vonu_add_test name)
  cmake_parse_arguments(T "COMMA_LOCALE;ON_SERVER;SERVER_ONLY" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test vonu_named_writes ${T_LIBS})
  if(NOT T_SERVER_ONLY)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8"
      TIMEOUT 300)
    vonu_own_temp(${name})
  endif()
  if(T_COMMA_LOCALE)
    add_test(NAME ${name}_comma_locale COMMAND ${name})
    set_tests_properties(${name}_comma_locale PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LOCPATH=${VONU_LOCALE_DIR};LANG=de_DE.UTF-8;LC_ALL=de_DE.UTF-8;VONU_COMMA_LOCALE=1"
      FIXTURES_REQUIRED comma_locale
      TIMEOUT 300)
    vonu_own_temp(${name}_comma_locale)
  endif()
  if(T_ON_SERVER OR T_SERVER_ONLY)
    add_test(NAME ${name}_server COMMAND ${name})
    set_tests_properties(${name}_server PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;VONU_TEST_ENGINE=postgres;VONU_TEST_SERVER_FILE=${VONU_CLUSTER_SETTINGS}"
      FIXTURES_REQUIRED server
      LABELS server
      TIMEOUT 600)
    vonu_own_temp(${name}_server)
  endif()
endfunction()
