# Shared build helpers.

# The install's folders, relative to its prefix: the installed programs find them from where they
# lie, so that an install works under any prefix or DESTDIR.
# The system's data folder: the demo contacts' seed, the stand-in's fixtures, the program files
# and the record of what was installed.
set(PELLUMAR_INSTALL_DATADIR "${CMAKE_INSTALL_DATADIR}/pellumar")
# Where the program-files special folder lies when $PELLUMAR_PROGRAM_FILES is not set.
set(PELLUMAR_INSTALL_PROGRAM_FILES_DIR "${PELLUMAR_INSTALL_DATADIR}/program-files")
# The program folder, where the libraries, the start page and the data files live.
set(PELLUMAR_INSTALL_PROGRAM_DIR "${PELLUMAR_INSTALL_PROGRAM_FILES_DIR}/Quenlor/Pellumar")
# The record of the installed files, one a line, relative to the prefix.
set(PELLUMAR_INSTALL_RECORD "${PELLUMAR_INSTALL_DATADIR}/installed-files.txt")

# pellumar_relative_install_path(VARIABLE FROM TO)
# The path from the install folder FROM to the install folder TO (both relative to the prefix),
# empty when they are one.
function(pellumar_relative_install_path variable from to)
  file(RELATIVE_PATH path "${CMAKE_INSTALL_PREFIX}/${from}" "${CMAKE_INSTALL_PREFIX}/${to}")
  set(${variable} "${path}" PARENT_SCOPE)
endfunction()

# pellumar_install_rpath(TARGET DESTINATION)
# TARGET, installed into DESTINATION, finds the system's shared libraries from where it lies.
function(pellumar_install_rpath target destination)
  pellumar_relative_install_path(libraries "${destination}" "${CMAKE_INSTALL_LIBDIR}")
  if(libraries)
    set(libraries "/${libraries}")
  endif()
  set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN${libraries}")
endfunction()

# pellumar_platform_library(NAME src...)
# A platform stand-in: one shared library per piece, the only object in a process that holds the
# piece's code and state. Installed into the library folder, versioned with the project.
function(pellumar_platform_library name)
  add_library(${name} SHARED ${ARGN})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  set_target_properties(${name} PROPERTIES
    VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR})
  # Each piece names every library it uses; the sanitizers' and the fuzzer's runtimes come with
  # the program only.
  if(NOT PELLUMAR_SANITIZE AND NOT PELLUMAR_FUZZ)
    target_link_options(${name} PRIVATE LINKER:--no-undefined)
  endif()
  # No other object defines the library's functions, so its calls to them bind at link time.
  target_compile_options(${name} PRIVATE -fno-semantic-interposition)
  target_link_options(${name} PRIVATE LINKER:-Bsymbolic-functions)
  install(TARGETS ${name} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
  pellumar_install_rpath(${name} ${CMAKE_INSTALL_LIBDIR})
  set_property(GLOBAL APPEND PROPERTY PELLUMAR_PLATFORM_LIBRARIES ${name})
endfunction()

# pellumar_server_library(NAME src...)
# An in-process server library (see platform/com/server_module.h), loaded by path: its sources
# define ThisServerModule(), and it exports the four entry points built from that and nothing else,
# so that the code linked into it stays its own and never stands in for another object's.
function(pellumar_server_library name)
  add_library(${name} MODULE ${ARGN} ${PROJECT_SOURCE_DIR}/src/platform/com/server_entry_points.cpp)
  target_link_libraries(${name} PRIVATE pellumar_com)
  set(exports ${PROJECT_SOURCE_DIR}/src/platform/com/server_exports.map)
  target_link_options(${name} PRIVATE LINKER:--version-script=${exports})
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${exports})
  set_property(GLOBAL APPEND PROPERTY PELLUMAR_SERVER_LIBRARIES ${name})
endfunction()

# pellumar_install_server_library(NAME)
# Installs the server library NAME into the program folder, where it is registered.
function(pellumar_install_server_library name)
  install(TARGETS ${name} LIBRARY DESTINATION ${PELLUMAR_INSTALL_PROGRAM_DIR})
  pellumar_install_rpath(${name} ${PELLUMAR_INSTALL_PROGRAM_DIR})
endfunction()

# pellumar_program(NAME src...)
# A program of the system, installed into the programs folder.
function(pellumar_program name)
  add_executable(${name} ${ARGN})
  install(TARGETS ${name} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  pellumar_install_rpath(${name} ${CMAKE_INSTALL_BINDIR})
  set_property(GLOBAL APPEND PROPERTY PELLUMAR_PROGRAMS ${name})
endfunction()

# The test code of TARGET is compiled without optimisation, and by GCC with line tables and
# function names as its only debug information: it compiles in about half the time, and the code
# it tests keeps the flags of the build type.
function(pellumar_test_code target)
  target_compile_options(${target} PRIVATE -O0 $<$<CXX_COMPILER_ID:GNU>:-g1>)
endfunction()

# The headers that nearly every test includes, parsed once for all the tests: they reuse the
# header of an empty test program built with the same flags as theirs (and no definitions of
# its own, which the header would hand on to them).
function(pellumar_test_precompiled_header)
  if(TARGET pellumar_test_pch)
    return()
  endif()
  add_executable(pellumar_test_pch EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/tests/support/precompiled_header.cpp)
  target_link_libraries(pellumar_test_pch PRIVATE GTest::gtest GTest::gtest_main GTest::gmock)
  pellumar_test_code(pellumar_test_pch)
  target_precompile_headers(pellumar_test_pch PRIVATE
    <gmock/gmock.h> <gtest/gtest.h>
    <chrono> <filesystem> <functional> <memory> <optional> <string> <string_view> <thread>
    <vector>)
endfunction()

# pellumar_test(NAME SOURCES src... [LIBS lib...] [LONG] [ONE_PROCESS suite])
# Builds a GoogleTest program and registers its cases with CTest, each run in a process of its
# own; with PELLUMAR_TEST_PROCESS_PER_PROGRAM, the program as one test whose output names each case
# that failed (for builds whose process start is dear, as under the sanitizers). LONG: the cases take many seconds each (windows on a virtual display) and start before the
# others, so that none of them ends a parallel run alone. ONE_PROCESS: the cases of that test
# suite (of every instantiation, when parameterized) are registered together as the test
# NAME.SUITE, run in one process that starts first and whose output names each case that failed:
# for a matrix whose cases cost less than a process start each.
function(pellumar_test name)
  if(NOT PELLUMAR_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "LONG" "ONE_PROCESS" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  # Each test file is compiled on its own, also in a unity build: test files name their helpers
  # alike (kWidth, kRed), and the shared precompiled header already spares them the common parsing.
  set_target_properties(${name} PROPERTIES UNITY_BUILD OFF)
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  pellumar_test_code(${name})
  pellumar_test_precompiled_header()
  target_precompile_headers(${name} REUSE_FROM pellumar_test_pch)
  # CTest starts the tests of higher cost first; without an earlier run's times, all cost 0.
  set(first COST 1000)
  if(PELLUMAR_TEST_PROCESS_PER_PROGRAM)
    add_test(NAME ${name} COMMAND ${name})
    if(T_LONG OR T_ONE_PROCESS)
      set_tests_properties(${name} PROPERTIES ${first})
    endif()
    return()
  endif()
  set(discover DISCOVERY_TIMEOUT 60)
  if(T_LONG)
    list(APPEND discover PROPERTIES ${first})
  endif()
  if(T_ONE_PROCESS)
    set(cases "${T_ONE_PROCESS}.*:*/${T_ONE_PROCESS}.*")
    list(APPEND discover TEST_FILTER "-${cases}")
    add_test(NAME ${name}.${T_ONE_PROCESS} COMMAND ${name} "--gtest_filter=${cases}")
    set_tests_properties(${name}.${T_ONE_PROCESS} PROPERTIES ${first})
  endif()
  gtest_discover_tests(${name} ${discover})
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
