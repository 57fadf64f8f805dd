# Sourced by scripts/screenshots and scripts/walk for --compare: the tree of
# another commit beside this one, built with this checkout's compiler cache.

# build_tree SOURCE BUILD TARGET: configures BUILD for SOURCE when it has no
# cache yet and builds TARGET there.
build_tree() {
  local source=$1 build=$2 target=$3 generator=()
  if command -v ninja >/dev/null; then generator=(-G Ninja); fi
  if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$source" -B "$build" "${generator[@]}" >/dev/null
  fi
  CCACHE_BASEDIR=$source cmake --build "$build" -j "$(nproc)" --target "$target"
}

# tree_at ROOT REV WHO: sets commit to REV's commit and theirs to its folder,
# build/compare/<commit>/, with its source in src/ (taken once, by git
# archive); says WHO cannot find REV and ends the script when it is no commit.
tree_at() {
  local root=$1 rev=$2 who=$3
  commit=$(git -C "$root" rev-parse --verify "$rev^{commit}") || {
    echo "$who: $rev is not a commit here" >&2
    exit 2
  }
  theirs=$root/build/compare/$commit
  if [ ! -f "$theirs/src/CMakeLists.txt" ]; then
    rm -rf "$theirs/src"
    mkdir -p "$theirs/src"
    git -C "$root" archive "$commit" | tar -x -C "$theirs/src"
  fi
}
