# The first step of every install (cmake --install, with or without DESTDIR): the install rules
# that follow write into a staging folder inside the destination, from which the last step
# (InstallPlacing.cmake) moves each new or changed file into place. The staged files are complete,
# their run paths set, before any installed file is touched.
set(PELLUMAR_DESTDIR "$ENV{DESTDIR}")
set(PELLUMAR_STAGING "${PELLUMAR_DESTDIR}${CMAKE_INSTALL_PREFIX}/.pellumar-staging")
# What an install that failed half-way left.
file(REMOVE_RECURSE "${PELLUMAR_STAGING}")
set(ENV{DESTDIR} "${PELLUMAR_STAGING}")
