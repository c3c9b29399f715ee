# The last step of every install (see InstallStaging.cmake): each staged file that is new or
# differs from the installed one replaces it by a rename, so that a running program keeps the
# file it mapped and a starting one finds the old file or the new one, never one half written.
# Then the record of the install's files (PELLUMAR_INSTALL_RECORD, relative to the prefix) is
# written: what this install placed and what earlier ones placed that is still there, so that
# removal takes whatever the live install holds. A file that an install rule puts outside the
# prefix fails the install.
set(ENV{DESTDIR} "${PELLUMAR_DESTDIR}")
set(root "${PELLUMAR_DESTDIR}${CMAKE_INSTALL_PREFIX}")

# True in VARIABLE when STAGED and INSTALLED are the same link or hold the same bytes.
function(pellumar_same_file variable staged installed)
  set(same FALSE)
  if(IS_SYMLINK "${staged}")
    if(IS_SYMLINK "${installed}")
      file(READ_SYMLINK "${staged}" staged_target)
      file(READ_SYMLINK "${installed}" installed_target)
      if(staged_target STREQUAL installed_target)
        set(same TRUE)
      endif()
    endif()
  elseif(EXISTS "${installed}" AND NOT IS_SYMLINK "${installed}")
    execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${staged}" "${installed}"
      RESULT_VARIABLE differs OUTPUT_QUIET ERROR_QUIET)
    if(differs EQUAL 0)
      set(same TRUE)
    endif()
  endif()
  set(${variable} ${same} PARENT_SCOPE)
endfunction()

# Moves STAGED to INSTALLED, replacing what is there in one step.
function(pellumar_place staged installed)
  get_filename_component(folder "${installed}" DIRECTORY)
  file(MAKE_DIRECTORY "${folder}")
  file(RENAME "${staged}" "${installed}" RESULT failure)
  if(failure)
    # The staging folder lies on another file system than this folder: a copy beside the file
    # takes its place.
    string(RANDOM LENGTH 8 suffix)
    set(beside "${installed}.pellumar-new-${suffix}")
    file(COPY_FILE "${staged}" "${beside}" RESULT copy_failure)
    if(NOT copy_failure)
      file(RENAME "${beside}" "${installed}" RESULT failure)
    endif()
    if(copy_failure OR failure)
      file(REMOVE "${beside}")
      message(FATAL_ERROR "Cannot install ${installed}: ${copy_failure}${failure}")
    endif()
  endif()
endfunction()

set(recorded)
foreach(file IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
  string(FIND "${file}" "${CMAKE_INSTALL_PREFIX}/" at)
  if(NOT at EQUAL 0)
    message(FATAL_ERROR "${file} lies outside the install prefix ${CMAKE_INSTALL_PREFIX}: "
      "every file of the install belongs under it.")
  endif()
  file(RELATIVE_PATH relative "${CMAKE_INSTALL_PREFIX}" "${file}")
  set(installed "${root}/${relative}")
  pellumar_same_file(same "${PELLUMAR_STAGING}${file}" "${installed}")
  if(same)
    message(STATUS "Up-to-date: ${installed}")
  else()
    message(STATUS "Installing: ${installed}")
    pellumar_place("${PELLUMAR_STAGING}${file}" "${installed}")
  endif()
  list(APPEND recorded "${relative}")
endforeach()
file(REMOVE_RECURSE "${PELLUMAR_STAGING}")

set(record "${root}/${PELLUMAR_INSTALL_RECORD}")
if(EXISTS "${record}")
  file(STRINGS "${record}" earlier)
  foreach(relative IN LISTS earlier)
    if(relative MATCHES "^/|(^|/)\\.\\.(/|$)")
      continue()  # never a file of this install
    endif()
    if(EXISTS "${root}/${relative}" OR IS_SYMLINK "${root}/${relative}")
      list(APPEND recorded "${relative}")
    endif()
  endforeach()
endif()
list(REMOVE_DUPLICATES recorded)
list(SORT recorded)
list(JOIN recorded "\n" lines)
string(RANDOM LENGTH 8 suffix)
file(WRITE "${record}.new-${suffix}" "${lines}\n")
file(RENAME "${record}.new-${suffix}" "${record}")
