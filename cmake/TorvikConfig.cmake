include(CMakeFindDependencyMacro)

find_dependency(OpenCV COMPONENTS core imgproc features2d)
include("${CMAKE_CURRENT_LIST_DIR}/TorvikVision.cmake")
