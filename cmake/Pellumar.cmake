# Shared build helpers.

# Where the program-files special folder lies when $PELLUMAR_PROGRAM_FILES is not set.
set(PELLUMAR_PROGRAM_FILES_DIR "${CMAKE_INSTALL_FULL_DATADIR}/pellumar/program-files"
    CACHE PATH "Program-files root of the installed system")
# The program folder, where the libraries, the start page and the data files live.
set(PELLUMAR_PROGRAM_DIR "${PELLUMAR_PROGRAM_FILES_DIR}/Quenlor/Pellumar")

# pellumar_test(NAME SOURCES src... [LIBS lib...])
# Builds a GoogleTest program and registers its cases with CTest.
function(pellumar_test name)
  if(NOT PELLUMAR_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()
