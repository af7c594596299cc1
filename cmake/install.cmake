# Where an installation puts things, and the rules that put them there.
#
#   bin/                        the programs (whichever of project_programs this build makes)
#   lib/quillmax/ioaux.so       the helper module (loaded by a host, never linked)
#   share/quillmax/ioms450.ovl  the translator's message file
#   share/man/man1/*.1          the manual pages of man/
#   share/bash-completion/completions/quillmax   bash completion of quillmax
#   share/doc/quillmax/         README.md and the bundled example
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

# Every program a user runs. A folder that is not built (yet) simply has no such target.
set(project_programs shapexlat zorsetup ioauxhost shapeview dxf2cam cam2dxf quillmax)

function(project_install_rules)
  foreach(program ${project_programs})
    if(TARGET ${program})
      install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    endif()
  endforeach()
  install(TARGETS ioaux LIBRARY DESTINATION ${project_module_dir})
  install(FILES ${CMAKE_BINARY_DIR}/bin/ioms450.ovl DESTINATION ${project_data_dir})

  file(GLOB manual_pages CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/man/*.1)
  install(FILES ${manual_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  if(TARGET quillmax)
    install(FILES ${PROJECT_SOURCE_DIR}/quillmax/quillmax.bash-completion
            DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME quillmax)
  endif()
  install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${project_doc_dir})
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION ${project_doc_dir}/examples)

  # An installation into a scratch prefix, used as a user would, and the manual pages linted.
  add_test(NAME install_check
    COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/install_check.sh ${CMAKE_BINARY_DIR})
  add_test(NAME manual_pages_lint
    COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/lint_manual_pages.sh ${manual_pages})
  set_tests_properties(install_check manual_pages_lint PROPERTIES SKIP_RETURN_CODE 77)

  # The Debian package: cpack -G DEB in the build folder.
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGE_NAME ${project_package_name})
  set(CPACK_PACKAGE_VERSION 5.2.0)
  set(CPACK_PACKAGE_VENDOR "Quillmax")
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Quillmax CAM utilities: KALDEX drawing translator, kernel setup, helper module")
  string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "shapexlat translates part geometry between KALDEX neutral CAD files (.cam) and Quillmax\n"
    "shape files (.sh2, .sh3), from a menu bar or as one batch conversion. zorsetup changes\n"
    "the start-up parameters in the parameter block of a ZORAK kernel file. ioaux.so is a\n"
    "helper module that a host program loads; ioauxhost is a small host for it. quillmax\n"
    "converts between DXF, KALDEX and shape files with host paths, one file or an archive.")
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_STRIP_FILES ON)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION misc)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Quillmax CAM utilities developers")
  find_program(dpkg_shlibdeps dpkg-shlibdeps)
  if(dpkg_shlibdeps)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  else()
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libstdc++6, libgcc-s1")
  endif()
  include(CPack)
endfunction()
