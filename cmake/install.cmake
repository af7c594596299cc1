# Where an installation puts things, and the rules that put them there.
#
#   bin/                        the programs of project_programs (those this build makes)
#   lib/quillmax/ioaux.so       the helper module (loaded by a host, never linked)
#   share/quillmax/ioms450.ovl  the translator's message file
#   share/man/man1/*.1          every manual page of man/
#   share/bash-completion/completions/
#                               every completion file of completions/ (named as its program)
#   share/doc/quillmax/         README.md, the bundled example of examples/ and a kernel-like
#                               file for trying zorsetup out (examples/ZORAKVM.EXE)
#
# A new program is one more name in project_programs; its manual page and its completion file
# are installed, packaged and checked once they are in man/ and completions/.
#
# The layout variables are set before the folders are added, so that the programs can find
# their installed files relative to their own folder (bin/../share/quillmax); the rules are
# added by project_install_rules() at the end of the top-level CMakeLists.txt.
include(GNUInstallDirs)

set(project_package_name quillmax)
set(project_module_dir ${CMAKE_INSTALL_LIBDIR}/${project_package_name})
set(project_data_dir ${CMAKE_INSTALL_DATADIR}/${project_package_name})
set(project_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/${project_package_name})

# The installed module and data folders as seen from the installed programs' folder.
file(RELATIVE_PATH project_module_dir_from_bin
  ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_PREFIX}/${project_module_dir})
file(RELATIVE_PATH project_data_dir_from_bin
  ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_PREFIX}/${project_data_dir})

# Every program a user runs, one a line. A folder that is not built (for example the DXF bridge
# without dxflib) simply has no such target.
set(project_programs
  shapexlat
  zorsetup
  ioauxhost
  shapeview
  dxf2cam
  cam2dxf
  quillmax
)

function(project_install_rules)
  set(installed_targets ioaux message_file example_kernel)
  foreach(program ${project_programs})
    if(TARGET ${program})
      install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
      list(APPEND installed_targets ${program})
    endif()
  endforeach()
  install(TARGETS ioaux LIBRARY DESTINATION ${project_module_dir})
  install(FILES ${CMAKE_BINARY_DIR}/bin/ioms450.ovl DESTINATION ${project_data_dir})

  file(GLOB manual_pages CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/man/*.1)
  install(FILES ${manual_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  file(GLOB completions CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/completions/*)
  if(completions)
    install(FILES ${completions} DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
  endif()
  install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${project_doc_dir})
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION ${project_doc_dir}/examples)

  # The kernel-like file zorsetup's examples work on (mkkernel, the test aid, is not installed).
  set(example_kernel_dir ${CMAKE_BINARY_DIR}/examples)
  add_custom_command(OUTPUT ${example_kernel_dir}/ZORAKVM.EXE
    COMMAND ${CMAKE_COMMAND} -E make_directory ${example_kernel_dir}
    COMMAND ${CMAKE_COMMAND} -E env DOS_DRIVES=C=${example_kernel_dir}
            $<TARGET_FILE:mkkernel> --vm C:\\ZORAKVM.EXE
    DEPENDS mkkernel VERBATIM)
  add_custom_target(example_kernel ALL DEPENDS ${example_kernel_dir}/ZORAKVM.EXE)
  install(FILES ${example_kernel_dir}/ZORAKVM.EXE DESTINATION ${project_doc_dir}/examples)

  # An installation into a scratch prefix, used as a user would; the examples of every installed
  # manual page run there; the manual pages linted.
  add_test(NAME install_check
    COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/install_check.sh ${CMAKE_BINARY_DIR} ${project_programs})
  add_test(NAME manual_page_examples
    COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/manual_page_examples.sh ${CMAKE_BINARY_DIR})
  add_test(NAME manual_pages_lint
    COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/lint_manual_pages.sh ${manual_pages})
  set_tests_properties(install_check manual_page_examples manual_pages_lint
    PROPERTIES SKIP_RETURN_CODE 77)

  # The Debian package: cmake --build BUILD --target deb writes it into the build folder
  # (scripts/make_deb.sh, with the fields and texts of packaging/). lintian judges it in release
  # builds, the ones that are hardened and packaged.
  add_custom_target(deb
    COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/make_deb.sh ${CMAKE_BINARY_DIR}
    USES_TERMINAL VERBATIM)
  add_dependencies(deb ${installed_targets})
  if(CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$" AND NOT SANITIZE AND NOT FUZZ)
    add_test(NAME package_lintian
      COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/lint_package.sh ${CMAKE_BINARY_DIR})
    set_tests_properties(package_lintian PROPERTIES SKIP_RETURN_CODE 77)
  endif()
endfunction()
