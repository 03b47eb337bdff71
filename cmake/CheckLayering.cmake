# cmake -DSOURCE_DIR=<dir> -P CheckLayering.cmake
# The subsystems sit below the application shell: no file under admin, customers, contracts or
# payments includes anything from app/. Fails naming each offending line.
get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)
foreach(folder admin customers contracts payments)
  file(GLOB_RECURSE files ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  foreach(f ${files})
    file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]app/")
    foreach(line ${lines})
      file(RELATIVE_PATH rel ${SOURCE_DIR} ${f})
      string(STRIP "${line}" line)
      list(APPEND offences "${rel}: ${line}")
    endforeach()
  endforeach()
endforeach()
if(offences)
  list(JOIN offences "\n  " text)
  message(FATAL_ERROR "A subsystem includes the application shell:\n  ${text}")
endif()
