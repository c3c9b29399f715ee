// The test program that holds the tests' precompiled header (cmake/Pellumar.cmake): no tests.
