set(CMAKE_CXX_STANDARD 17)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)

# The static libraries end up inside the plug-in, which shows the host nothing but its entry points.
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)

if(MSVC)
    add_compile_options(/W3 /utf-8 /fp:precise)
else()
    # Results must not depend on the machine, so a * b + c is never fused into one rounding.
    add_compile_options(-Wall -Wextra -Wpedantic -ffp-contract=off)
    # Reports and log lines name files relative to the project, not to whoever built it.
    add_compile_options("-fmacro-prefix-map=${PROJECT_SOURCE_DIR}/=")
endif()

if(TORVIK_SANITIZE)
    set(TORVIK_SANITIZER_FLAGS
        -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all)
    add_compile_options(${TORVIK_SANITIZER_FLAGS} -fno-omit-frame-pointer)
    add_compile_definitions(TORVIK_SANITIZE _GLIBCXX_ASSERTIONS)
    add_link_options(${TORVIK_SANITIZER_FLAGS})
endif()
