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

# pellumar_uses_built_system(TARGET)
# A test or benchmark that installs the whole system for itself: it is built after the system's
# programs and libraries and knows where they and the data files are.
function(pellumar_uses_built_system target)
  add_dependencies(${target} pellumar pellumar-host regsvr NetLinksPellumar formweave)
  target_compile_definitions(${target} PRIVATE
    PELLUMAR_LIBRARY="$<TARGET_FILE:pellumar>"
    FORMWEAVE_LIBRARY="$<TARGET_FILE:formweave>"
    PELLUMAR_DATA_DIR="${PROJECT_SOURCE_DIR}/data"
    HOST_PROGRAM="$<TARGET_FILE:pellumar-host>"
    REGSVR_PROGRAM="$<TARGET_FILE:regsvr>"
    INSTALLER_PROGRAM="$<TARGET_FILE:NetLinksPellumar>"
    VERIFICATION_SERVER_FIXTURES="${PROJECT_SOURCE_DIR}/tools/verification-server/fixtures.xml")
endfunction()
