include(CMakeFindDependencyMacro)

find_dependency(OpenCV COMPONENTS core imgproc features2d)
include("${CMAKE_CURRENT_LIST_DIR}/TorvikVision.cmake")

# Only callers who ask for the Qt bridge need Qt.
if("qtcvutils" IN_LIST Torvik_FIND_COMPONENTS)
    find_dependency(Qt5 COMPONENTS Core Gui)
    include("${CMAKE_CURRENT_LIST_DIR}/TorvikQtBridge.cmake")
endif()
