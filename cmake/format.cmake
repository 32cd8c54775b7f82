# Checks (or, with -DCORRIGER=ON, rewrites) the layout of the program's C++
# sources with clang-format and the tree's .clang-format:
#   cmake -DSOURCES=<tree> -DCLANG_FORMAT=<program> [-DCORRIGER=ON] -P format.cmake
# The tests, benchmarks and fuzz targets keep the layout their tables read best in.
file(GLOB_RECURSE fichiers
     ${SOURCES}/core/*.cpp ${SOURCES}/core/*.h
     ${SOURCES}/bureau/*.cpp ${SOURCES}/bureau/*.h
     ${SOURCES}/ui/*.cpp ${SOURCES}/ui/*.h
     ${SOURCES}/app/*.cpp ${SOURCES}/app/*.h)
list(SORT fichiers)
if(CORRIGER)
  execute_process(COMMAND ${CLANG_FORMAT} -i --style=file ${fichiers} RESULT_VARIABLE code)
else()
  execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror --style=file ${fichiers} RESULT_VARIABLE code)
endif()
if(NOT code EQUAL 0)
  message(FATAL_ERROR "clang-format: some sources are not laid out as .clang-format says; `make format` rewrites them")
endif()
