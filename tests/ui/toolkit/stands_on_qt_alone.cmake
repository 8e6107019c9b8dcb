# The toolkit stands on Qt alone: its files include nothing of the program but each other (Qt and the
# standard library aside), and its library links Qt Widgets and nothing else, so that no engine or
# dialog of the program can leak into it.
#   cmake -DTOOLKIT_DIR=src/ui/toolkit -DLINKED=<the library's link libraries, comma-separated> -P this
file(GLOB toolkit_files "${TOOLKIT_DIR}/*.h" "${TOOLKIT_DIR}/*.cpp")
if(NOT toolkit_files)
  message(FATAL_ERROR "no toolkit files in ${TOOLKIT_DIR}")
endif()

set(faults "")
foreach(toolkit_file IN LISTS toolkit_files)
  file(STRINGS "${toolkit_file}" includes REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS includes)
    if(line MATCHES "\"" AND NOT line MATCHES "\"ui/toolkit/[A-Za-z0-9_]+\\.h\"")
      list(APPEND faults "${toolkit_file}: ${line}")
    elseif(line MATCHES "<(ui|data|genetics|results|platform|cli)/")
      list(APPEND faults "${toolkit_file}: ${line}")
    endif()
  endforeach()
endforeach()

if(NOT LINKED STREQUAL "Qt6::Widgets")
  list(APPEND faults "the toolkit library links ${LINKED}")
endif()

if(faults)
  list(JOIN faults "\n  " listed)
  message(FATAL_ERROR "The toolkit reaches past Qt:\n  ${listed}")
endif()
