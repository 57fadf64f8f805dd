# Sourced by the build scripts: lets ccache share compiled objects between
# checkouts of this tree in different folders (worktrees, CI's fresh clone).
# Paths under the checkout are hashed relative to it, and the build folder is
# left out of the hash of objects compiled with debug information.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root}
export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
