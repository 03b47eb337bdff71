# cmake -DOUT=<dir> -P MakeCommaLocale.cmake
# Compiles the German locale (decimal comma) into OUT, which LOCPATH then names; no root needed.
# Fails unless a program run there really writes "1,5".
find_program(LOCALEDEF localedef REQUIRED)
find_program(LOCALE_PROGRAM locale REQUIRED)
if(NOT EXISTS ${OUT}/de_DE.UTF-8/LC_NUMERIC)
  file(MAKE_DIRECTORY ${OUT})
  # localedef returns 1 for warnings about the source files while still writing the locale.
  execute_process(COMMAND ${LOCALEDEF} -i de_DE -f UTF-8 ${OUT}/de_DE.UTF-8 RESULT_VARIABLE made)
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env LOCPATH=${OUT} LC_ALL=de_DE.UTF-8 ${LOCALE_PROGRAM} decimal_point
  OUTPUT_VARIABLE point OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT point STREQUAL ",")
  message(FATAL_ERROR "The comma-decimal locale could not be made in ${OUT} (decimal point '${point}'); "
                      "Debian's locales package holds its sources.")
endif()
