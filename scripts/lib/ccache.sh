# Sourced by the build scripts: lets ccache share compiled objects between
# checkouts of this tree in different folders (worktrees, CI's fresh clone).
# Paths under the checkout are hashed relative to it, and the build folder is
# left out of the hash of objects compiled with debug information. The unity
# files of the libraries and the users of the tests' precompiled header name
# their checkout's absolute paths, so those are shared only within one
# checkout.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root}
export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
# The test programs use a precompiled header: ccache caches their objects only
# when it may ignore the header's defines and time macros.
export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}
