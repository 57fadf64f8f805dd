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
  if(VC_UNITY_BUILD)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  endif()
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/source)
  target_link_libraries(${name} PUBLIC ${A_DEPS})
  if(VC_LIBRARY_PCH)
    target_precompile_headers(${name} REUSE_FROM vc_library_pch)
    target_compile_definitions(${name} PRIVATE _REENTRANT)
  endif()
endfunction()

# vc_add_tests(name LIBS libs... [LABELS labels...] [SOURCES files...] [EXCLUDE files...]
#              [OWN_DISPLAY]):
# one GoogleTest program from the *.cpp of the calling folder (or SOURCES),
# less the EXCLUDE files (which a second program of the folder holds).
# OWN_DISPLAY runs each of its tests on an X server of its own (the program
# starts one: tests/support/TestMain.cpp): real X input goes to the focused
# window, and any other test's window (GL, web view) on a shared server could
# take the focus meanwhile. These programs run one at a time among themselves,
# as they did when they ran alone, beside the other tests.
# Every program is built and run in every tree (scripts/test runs them all
# under ASan/UBSan); label "tsan" also puts it into the small ThreadSanitizer
# tree, which builds only vc_tsan_targets. A thread-test program holds its
# own source files, so no test is compiled twice.
function(vc_add_tests name)
  cmake_parse_arguments(A "OWN_DISPLAY" "" "LIBS;LABELS;SOURCES;EXCLUDE" ${ARGN})
  if(A_SOURCES)
    set(srcs ${A_SOURCES})
  else()
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  foreach(excluded IN LISTS A_EXCLUDE)
    list(REMOVE_ITEM srcs ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
  endforeach()
  add_executable(${name} ${srcs})
  vc_test_target(${name})
  target_link_libraries(${name} PRIVATE ${A_LIBS} vc_test_main)
  # GTEST_SKIP exits 0: the skip pattern makes ctest report it as skipped.
  set(props SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
  # Read by vc_add_suite_test.
  set(VC_SUITE_OWN_DISPLAY ${A_OWN_DISPLAY})
  if(A_OWN_DISPLAY)
    list(APPEND props RESOURCE_LOCK own_display_tests)
  endif()
  # ctest runs each test suite of the program as one process (a test program
  # starts in about a second under the sanitizers, mostly loading GL, fonts
  # and media once; its tests then take milliseconds). A label list cannot
  # be one property value, so each label adds the suites once under its own
  # prefix; a sanitizer run selects its copy by label.
  vc_test_suites(suites ${srcs})
  list(LENGTH A_LABELS label_count)
  foreach(suite IN LISTS suites)
    if(label_count LESS 2)
      vc_add_suite_test(${name} "${suite}" "${suite}" "${A_LABELS}" ${props})
    else()
      foreach(label IN LISTS A_LABELS)
        vc_add_suite_test(${name} "${label}:${suite}" "${suite}" "${label}" ${props})
      endforeach()
    endif()
  endforeach()
  foreach(label IN LISTS A_LABELS)
    vc_add_to_sanitizer_target(${label} ${name})
  endforeach()
endfunction()

# vc_test_suites(out sources...): the names of the test suites the sources
# define (TEST, TEST_F, TEST_P, TYPED_TEST, TYPED_TEST_P), each once.
function(vc_test_suites out)
  set(suites "")
  get_property(watched GLOBAL PROPERTY VC_SUITE_SOURCES)
  foreach(src IN LISTS ARGN)
    file(STRINGS ${src} lines REGEX "^[ \t]*(TEST|TEST_F|TEST_P|TYPED_TEST|TYPED_TEST_P)[ \t]*\\([ \t]*[A-Za-z_0-9]+")
    if(NOT lines)
      continue()
    endif()
    # Editing a file of tests re-runs CMake (each file once in the tree).
    get_filename_component(path "${src}" ABSOLUTE)
    if(NOT "${path}" IN_LIST watched)
      list(APPEND watched "${path}")
      set_property(GLOBAL APPEND PROPERTY VC_SUITE_SOURCES "${path}")
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${path}")
    endif()
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*[A-Z_]+[ \t]*\\([ \t]*([A-Za-z_0-9]+).*" "\\1" suite "${line}")
      list(APPEND suites ${suite})
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES suites)
  set(${out} ${suites} PARENT_SCOPE)
endfunction()

# vc_add_suite_test(program test suite labels props...): one ctest test that
# runs every test of the suite (plain, value- and type-parameterised). Each
# suite name is one test in the whole tree, so a run can be picked by name and
# its counts (tests/support/TestMain.cpp) are filed under it. A suite that
# runs no test fails.
function(vc_add_suite_test program test suite labels)
  get_property(taken GLOBAL PROPERTY VC_SUITE_TESTS)
  if("${test}" IN_LIST taken)
    message(FATAL_ERROR "test suite ${test} of ${program} is already a test of another program: rename one")
  endif()
  set_property(GLOBAL APPEND PROPERTY VC_SUITE_TESTS "${test}")
  add_test(NAME ${test}
           COMMAND ${program} "--gtest_filter=${suite}.*:*/${suite}.*:${suite}/*"
           WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
  set(env "VC_TEST_ENTRY=${test}")
  if(VC_SUITE_OWN_DISPLAY)
    list(APPEND env "VC_TEST_OWN_DISPLAY=1")
  endif()
  set_tests_properties(${test} PROPERTIES ${ARGN} ENVIRONMENT "${env}"
                       FAIL_REGULAR_EXPRESSION "\\[==========\\] 0 tests from")
  if(labels)
    set_tests_properties(${test} PROPERTIES LABELS "${labels}")
  endif()
endfunction()

# vc_test_target(name): what every GoogleTest program shares: the include
# folders, GoogleTest, threads and the shared precompiled header. Its main
# (vc_test_main, tests/support/TestMain.cpp) moves to the source tree first,
# where ctest runs it too, so files of the tree are found by their path from
# its top however the program is started.
function(vc_test_target name)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/source ${CMAKE_SOURCE_DIR}/tests)
  if(VC_TEST_UNITY_BUILD)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${VC_TEST_UNITY_BATCH})
  endif()
  target_link_libraries(${name} PRIVATE GTest::gtest Threads::Threads)
  target_compile_options(${name} PRIVATE ${VC_TEST_COMPILE_OPTIONS})
  vc_use_pch(${name} vc_test_pch)
endfunction()

# vc_compile_apart(files...): test files of the calling folder that compile on
# their own, outside the unity units, as their helpers share names with a
# neighbour's.
function(vc_compile_apart)
  foreach(f IN LISTS ARGN)
    set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/${f} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endforeach()
endfunction()

# vc_add_test_program(name SOURCES files... LIBS libs... [TIMEOUT s] [LABELS labels...]):
# a GoogleTest program that ctest runs as ONE test from the source tree, for
# programs that start a slow peer (broker, demo service) once for all their
# tests.
function(vc_add_test_program name)
  cmake_parse_arguments(A "" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  vc_test_target(${name})
  target_link_libraries(${name} PRIVATE ${A_LIBS} vc_test_main)
  add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "VC_TEST_ENTRY=${name}")
  if(A_TIMEOUT)
    set_tests_properties(${name} PROPERTIES TIMEOUT ${A_TIMEOUT})
  endif()
  if(A_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${A_LABELS}")
  endif()
endfunction()

# vc_use_pch(name pch): a program compiles with the precompiled header built
# once by the target `pch`: vc_test_pch (tests/support/TestPch.h: GoogleTest
# and the standard library) or vc_screen_bench_pch (below); VC_TEST_PCH=OFF
# builds without it.
function(vc_use_pch name pch)
  if(VC_TEST_PCH)
    target_precompile_headers(${name} REUSE_FROM ${pch})
    target_compile_definitions(${name} PRIVATE _REENTRANT)
  endif()
endfunction()

# vc_add_fuzzer(name SOURCE file LIBS libs... [CORPUS dir]): a fuzz target
# (LLVMFuzzerTestOneInput). Normally it links a replay main and is run by ctest
# over its corpus folder (label "fuzz"; scripts/test runs it under ASan/UBSan);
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
    set_tests_properties(${name} PROPERTIES LABELS fuzz)
  endif()
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/source ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${A_LIBS} Threads::Threads)
endfunction()

# Umbrella target "vc_tsan_targets" so the ThreadSanitizer tree compiles only
# what it runs.
function(vc_add_to_sanitizer_target label target)
  if(label STREQUAL "tsan")
    if(NOT TARGET vc_${label}_targets)
      add_custom_target(vc_${label}_targets)
    endif()
    add_dependencies(vc_${label}_targets ${target})
  endif()
endfunction()

# vc_add_benchmark(name SOURCES files... LIBS libs...): built with the tree,
# measured by hand (build/main/bench/<folder>/<name>). Shared benchmark
# headers are included relative to bench/ ("support/HeapHooks.h"); every
# program starts through support/BenchMain.h. In ctest each program runs once
# in smoke mode as the test <name>_smoke (label bench_smoke): the first case
# of each family, one iteration, small fixtures, no goals; it fails only on an
# error, a crash or a sanitizer report, so a benchmark that no longer runs is
# seen with the other tests.
function(vc_add_benchmark name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${name} ${A_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/source ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/bench)
  target_link_libraries(${name} PRIVATE ${A_LIBS} benchmark::benchmark Threads::Threads)
  # In the sanitized trees a benchmark only runs once, as a test: its own
  # sources compile as the tests' do (the optimised tree measures).
  target_compile_options(${name} PRIVATE ${VC_TEST_COMPILE_OPTIONS})
  add_test(NAME ${name}_smoke COMMAND ${name})
  set_tests_properties(${name}_smoke PROPERTIES LABELS bench_smoke ENVIRONMENT VC_BENCH_SMOKE=1 TIMEOUT 300)
endfunction()

# vc_add_screen_benchmark(name SOURCES files... LIBS libs...): a benchmark of
# a screen on its shipped media, staged by bench/screens/ScreenBench.h
# (include "screens/ScreenBench.h"), with every glDrawArrays counted in
# g_drawCalls. Needs a display (xvfb-run).
function(vc_add_screen_benchmark name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  vc_add_benchmark(${name} SOURCES ${A_SOURCES} LIBS ${A_LIBS} screens_frame ui gl_test_support)
  target_compile_definitions(${name} PRIVATE VC_MEDIA_DIR="${CMAKE_SOURCE_DIR}/media")
  target_link_options(${name} PRIVATE -Wl,--wrap=glDrawArrays)
  vc_use_pch(${name} vc_screen_bench_pch)
endfunction()

# vc_screen_bench_pch(): the precompiled header the screen benchmarks share
# (bench/support/ScreenBenchPch.h: Google Benchmark, the standard library and
# bench/screens/ScreenBench.h with the frame it stages). Each screen benchmark
# is one file that parsed all of it for itself: the header takes two fifths of
# its compile time away. Defined once, by the top folder; VC_TEST_PCH=OFF
# builds without it.
function(vc_screen_bench_pch)
  if(VC_TEST_PCH)
    find_package(benchmark REQUIRED)
    add_library(vc_screen_bench_pch OBJECT ${CMAKE_SOURCE_DIR}/bench/support/ScreenBenchPch.cpp)
    target_include_directories(vc_screen_bench_pch PRIVATE
                               ${CMAKE_SOURCE_DIR}/source ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/bench)
    target_link_libraries(vc_screen_bench_pch PRIVATE screens_frame ui gl_test_support benchmark::benchmark)
    target_precompile_headers(vc_screen_bench_pch PRIVATE ${CMAKE_SOURCE_DIR}/bench/support/ScreenBenchPch.h)
    # The defines every screen benchmark has: a header is only used where
    # they match.
    target_compile_definitions(vc_screen_bench_pch PRIVATE _REENTRANT VC_MEDIA_DIR="${CMAKE_SOURCE_DIR}/media")
    target_compile_options(vc_screen_bench_pch PRIVATE ${VC_TEST_COMPILE_OPTIONS})
  endif()
endfunction()
