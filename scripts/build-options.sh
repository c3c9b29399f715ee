# The CMake options that scripts/test.sh and scripts/run.sh give every build, in build_options.
# Sourced from the clone's root.

# Unity builds: the sources of a library are compiled in batches, each parsing its headers once.
build_options=(-DCMAKE_UNITY_BUILD=ON)

# A compiler cache, when there is one, makes a second run quick (CCACHE_DISABLE=1 turns it off).
# It caches a file compiled with a precompiled header only when told that the header's
# definitions and time macros may be taken as they stand. Paths inside the clone are hashed
# relative to it and the build folder is left out, so that a build folder takes what another
# compiled with the same options (run.sh's build/release what test.sh's build/test compiled);
# their debug information names the first folder, whose sources lie at the same relative place.
if command -v ccache >/dev/null; then
  export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros}
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
  build_options+=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
