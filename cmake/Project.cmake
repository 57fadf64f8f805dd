# Helpers shared by every folder's CMakeLists.txt.

# Adds every sub-folder (at any depth) that holds a CMakeLists.txt, shallow first.
function(vc_add_subdirectories root)
  file(GLOB_RECURSE lists CONFIGURE_DEPENDS
       RELATIVE ${CMAKE_SOURCE_DIR}/${root} ${CMAKE_SOURCE_DIR}/${root}/*/CMakeLists.txt)
  list(SORT lists)
  foreach(l IN LISTS lists)
    get_filename_component(dir ${l} DIRECTORY)
    add_subdirectory(${CMAKE_SOURCE_DIR}/${root}/${dir} ${CMAKE_BINARY_DIR}/${root}/${dir})
  endforeach()
endfunction()

# vc_add_library(name [DEPS libs...]): one static library from the *.cpp/*.c of
# the calling folder (not its sub-folders). Headers are included as
# "folder/File.h" relative to source/.
function(vc_add_library name)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/source)
  target_link_libraries(${name} PUBLIC ${A_DEPS})
endfunction()

# vc_add_tests(name LIBS libs... [LABELS labels...] [SOURCES files...] [SANITIZED_ONLY]
#              [RUN_SERIAL]):
# one GoogleTest program from the *.cpp of the calling folder (or SOURCES).
# RUN_SERIAL runs its tests alone: real X input goes to the focused window, and
# any other test's window (GL, web view) could take the focus meanwhile.
# Label "asan" or "tsan" makes it part of that sanitizer run of scripts/test;
# SANITIZED_ONLY leaves it out of the plain build (a second copy of tests that
# the plain build already runs).
function(vc_add_tests name)
  cmake_parse_arguments(A "SANITIZED_ONLY;RUN_SERIAL" "" "LIBS;LABELS;SOURCES" ${ARGN})
  if(A_SANITIZED_ONLY AND NOT VC_SANITIZE)
    return()
  endif()
  if(A_SOURCES)
    set(srcs ${A_SOURCES})
  else()
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  add_executable(${name} ${srcs})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/source ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${A_LIBS} GTest::gtest GTest::gtest_main Threads::Threads)
  # GTEST_SKIP exits 0: the skip pattern makes ctest report it as skipped.
  # A label list cannot pass through the discovery's property list (an empty
  # one drops out and shifts the properties after it, a second label becomes
  # a property name), so each label discovers the tests once under its own
  # prefix; a sanitizer run selects its copy by label.
  set(props SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
  if(A_RUN_SERIAL)
    list(APPEND props RUN_SERIAL TRUE)
  endif()
  list(LENGTH A_LABELS label_count)
  if(label_count EQUAL 0)
    gtest_discover_tests(${name} PROPERTIES ${props}
                         DISCOVERY_TIMEOUT 60 WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
  elseif(label_count EQUAL 1)
    gtest_discover_tests(${name} PROPERTIES ${props} LABELS ${A_LABELS}
                         DISCOVERY_TIMEOUT 60 WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
  else()
    foreach(label IN LISTS A_LABELS)
      gtest_discover_tests(${name} TEST_PREFIX "${label}:" PROPERTIES ${props} LABELS ${label}
                           DISCOVERY_TIMEOUT 60 WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
    endforeach()
  endif()
  foreach(label IN LISTS A_LABELS)
    vc_add_to_sanitizer_target(${label} ${name})
  endforeach()
endfunction()

# vc_add_fuzzer(name SOURCE file LIBS libs... [CORPUS dir]): a fuzz target
# (LLVMFuzzerTestOneInput). Normally it links a replay main and is run by ctest
# over its corpus folder (label "asan": scripts/test runs it under ASan/UBSan);
# with VC_LIBFUZZER it becomes a libFuzzer program for long runs by hand.
function(vc_add_fuzzer name)
  cmake_parse_arguments(A "" "SOURCE;CORPUS" "LIBS" ${ARGN})
  if(NOT A_CORPUS)
    set(A_CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/${name})
  endif()
  if(VC_LIBFUZZER)
    add_executable(${name} ${A_SOURCE})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  else()
    add_executable(${name} ${A_SOURCE} ${CMAKE_SOURCE_DIR}/tests/support/FuzzReplayMain.cpp)
    add_test(NAME ${name} COMMAND ${name} ${A_CORPUS})
    set_tests_properties(${name} PROPERTIES LABELS "fuzz;asan")
    vc_add_to_sanitizer_target(asan ${name})
  endif()
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/source ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${A_LIBS} Threads::Threads)
endfunction()

# Umbrella targets "vc_asan_targets" and "vc_tsan_targets" so a sanitizer
# build compiles only what it runs.
function(vc_add_to_sanitizer_target label target)
  if(label STREQUAL "asan" OR label STREQUAL "tsan")
    if(NOT TARGET vc_${label}_targets)
      add_custom_target(vc_${label}_targets)
    endif()
    add_dependencies(vc_${label}_targets ${target})
  endif()
endfunction()

# vc_add_benchmark(name SOURCES files... LIBS libs...): built with the tree,
# run by hand (build/main/bench/<folder>/<name>); not part of ctest.
function(vc_add_benchmark name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${name} ${A_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/source ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${A_LIBS} benchmark::benchmark Threads::Threads)
endfunction()
