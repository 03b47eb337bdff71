# vonu_add_test(<name> [COMMA_LOCALE] SOURCES <files...> LIBS <targets...>)
# One Qt Test executable per unit, registered with CTest and run headless. COMMA_LOCALE registers
# it a second time as <name>_comma_locale, run under de_DE.UTF-8 (decimal comma), so numbers that
# follow the process locale show up as failures.
set(VONU_LOCALE_DIR ${CMAKE_BINARY_DIR}/locale)
add_test(NAME comma_locale
  COMMAND ${CMAKE_COMMAND} -DOUT=${VONU_LOCALE_DIR} -P ${CMAKE_CURRENT_LIST_DIR}/MakeCommaLocale.cmake)
set_tests_properties(comma_locale PROPERTIES FIXTURES_SETUP comma_locale)

function(vonu_add_test name)
  cmake_parse_arguments(T "COMMA_LOCALE" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test ${T_LIBS})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8"
    TIMEOUT 300)
  if(T_COMMA_LOCALE)
    add_test(NAME ${name}_comma_locale COMMAND ${name})
    set_tests_properties(${name}_comma_locale PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LOCPATH=${VONU_LOCALE_DIR};LANG=de_DE.UTF-8;LC_ALL=de_DE.UTF-8;VONU_COMMA_LOCALE=1"
      FIXTURES_REQUIRED comma_locale
      TIMEOUT 300)
  endif()
endfunction()
