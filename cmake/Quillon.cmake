# Shared build rules: one library target a source folder, one test program a test folder.

find_program(QUILLON_CCACHE ccache)
if(QUILLON_CCACHE)
  set(CMAKE_C_COMPILER_LAUNCHER ${QUILLON_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${QUILLON_CCACHE})
endif()

find_program(QUILLON_MOLD mold)
if(QUILLON_MOLD)
  add_link_options(-fuse-ld=mold)
endif()

# Numbers behave the same on every machine: no contraction into fused multiply-add, no fast-math.
add_compile_options(-ffp-contract=off -fno-fast-math -fno-strict-aliasing)
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wall> $<$<COMPILE_LANGUAGE:CXX>:-Wextra>
                    $<$<COMPILE_LANGUAGE:CXX>:-Werror> $<$<COMPILE_LANGUAGE:CXX>:-Wno-missing-field-initializers>)

if(QUILLON_SANITIZE)
  # A float converted to an integer it does not fit is undefined, but not among "undefined"'s checks: every
  # such conversion is meant to go through the saturating one, and this check finds those that do not.
  add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined,float-cast-overflow)
  add_link_options(-fsanitize=address,undefined)
endif()

# The thread sanitizer cannot share a build with the address sanitizer, so it has a build of its own.
if(QUILLON_THREAD)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# Fuzz builds instrument every library for coverage; the fuzz targets add libFuzzer's main when they link.
if(QUILLON_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
include(GoogleTest)

# quillon_library(NAME folder-name [DEPS targets...] [PRIVATE_DEPS targets...] [SOURCES extra...])
# Builds every .cpp below the calling folder into the static library quillon_<NAME>.
function(quillon_library NAME)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS;SOURCES;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(pattern IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${pattern}")
  endforeach()
  add_library(quillon_${NAME} STATIC ${sources} ${ARG_SOURCES})
  target_include_directories(quillon_${NAME} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(quillon_${NAME} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  add_library(quillon::${NAME} ALIAS quillon_${NAME})
endfunction()

# quillon_test(NAME folder-name [EACH_TEST] DEPS targets...): one GoogleTest program of every .cpp below the
# folder. It is one test for ctest, or with EACH_TEST one for each of its tests, so that a program of long
# runs (whole games played by the player) spreads over every core; such tests keep their folders apart.
function(quillon_test NAME)
  cmake_parse_arguments(ARG "EACH_TEST" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(test_${NAME} ${sources})
  target_include_directories(test_${NAME} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(test_${NAME} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  set_target_properties(test_${NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  if(ARG_EACH_TEST)
    gtest_discover_tests(test_${NAME} TEST_PREFIX "${NAME}." WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
                         PROPERTIES ENVIRONMENT "QUILLON_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
                         DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
  else()
    add_test(NAME ${NAME} COMMAND test_${NAME} WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
    set_tests_properties(${NAME} PROPERTIES ENVIRONMENT "QUILLON_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
  endif()
endfunction()

# quillon_add_folders(folder...): adds each folder that has a CMakeLists.txt, in the order given. The check
# is a glob that the build repeats, so a folder added later joins the build without a manual reconfigure.
function(quillon_add_folders)
  foreach(folder IN LISTS ARGN)
    file(GLOB present CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/CMakeLists.txt)
    if(present)
      add_subdirectory(${folder})
    endif()
  endforeach()
endfunction()
