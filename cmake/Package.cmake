# What find_package(Torvik) reads after `cmake --install`.
include(CMakePackageConfigHelpers)

set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/Torvik)

install(EXPORT TorvikVision NAMESPACE Torvik:: DESTINATION ${package_dir})
install(EXPORT TorvikQtBridge NAMESPACE Torvik:: DESTINATION ${package_dir})

write_basic_package_version_file(TorvikConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES cmake/TorvikConfig.cmake ${PROJECT_BINARY_DIR}/TorvikConfigVersion.cmake
        DESTINATION ${package_dir})
