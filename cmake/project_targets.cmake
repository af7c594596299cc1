# Helpers shared by the directories: a library from a folder's sources, and one test binary per
# folder from its *_test.cpp files.

# Sources of the given folders except tests and program entry files (main.cpp).
function(project_sources out)
  set(all "")
  foreach(dir ${ARGN})
    file(GLOB found CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(FILTER found EXCLUDE REGEX "(_test|/main)\\.cpp$")
    list(APPEND all ${found})
  endforeach()
  set(${out} ${all} PARENT_SCOPE)
endfunction()

# One gtest binary named `name` from the *_test.cpp files of `dir`, linked with the given
# libraries; registered with CTest. Does nothing when the folder has no tests yet.
function(project_tests name dir)
  file(GLOB tests CONFIGURE_DEPENDS ${dir}/*_test.cpp)
  if(NOT tests)
    return()
  endif()
  add_executable(${name} ${tests})
  target_link_libraries(${name} PRIVATE ${ARGN} plat_testing GTest::gtest GTest::gtest_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "PROJECT_BIN_DIR=${CMAKE_BINARY_DIR}/bin;PROJECT_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# Gives a library the headers of one source folder and no others: a folder of the build tree in
# which the folder's path (for example translator/geometry) leads to the source folder. A target
# sees the headers of the libraries it links and nothing else, so an include that runs upward in
# the layers does not build.
function(layer_headers target folder)
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${root})
endfunction()
