include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# The library and the layers below it form one export set. The photo library has its own, loaded only
# for consumers that ask for it (COMPONENTS PhotoLibrary): as a static library it drags exiv2 into
# its users' link, and only they should need exiv2 installed.
install(TARGETS cc_toolkit cc_zenfold cc_host CommonControls
        EXPORT CommonControlsTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        INCLUDES DESTINATION include)
install(EXPORT CommonControlsTargets NAMESPACE CommonControls::
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/CommonControls)
if(TARGET cc_photolibrary)
  install(TARGETS cc_photolibrary
          EXPORT CommonControlsPhotoLibraryTargets
          ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
          LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
          INCLUDES DESTINATION include)
  install(EXPORT CommonControlsPhotoLibraryTargets NAMESPACE CommonControls::
          DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/CommonControls)
endif()
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/CommonControlsConfig.cmake.in
  ${PROJECT_BINARY_DIR}/CommonControlsConfig.cmake
  INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/CommonControls)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/CommonControlsConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/CommonControlsConfig.cmake ${PROJECT_BINARY_DIR}/CommonControlsConfigVersion.cmake
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/CommonControls)
