# Project-wide helpers for the library folders.

# kivo_library(<target> [QT] SOURCES <files...> [LINKS <targets...>])
# One library per folder; headers are included from the project root ("base/Currency.h").
function(_kivo_library_options target links qt)
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_compile_options(${target} PRIVATE -Wall -Wextra)
    if(links)
        target_link_libraries(${target} PUBLIC ${links})
    endif()
    if(qt)
        # Qt's imported targets are per folder: a Qt library that links another one (whose resources name
        # Qt6::Platform, for instance) needs them found in its own folder too.
        find_package(Qt6 REQUIRED COMPONENTS Core)
        set_target_properties(${target} PROPERTIES AUTOMOC ON)
    endif()
endfunction()

function(kivo_library target)
    cmake_parse_arguments(ARG "QT" "" "SOURCES;LINKS" ${ARGN})
    add_library(${target} STATIC ${ARG_SOURCES})
    _kivo_library_options(${target} "${ARG_LINKS}" "${ARG_QT}")
endfunction()

# The published XML schema packages the project carries (official/, refreshed by scripts/official-refresh.sh): the
# tests and benchmarks validate against them, and the programs that validate get the NF-e package beside them.
set(KIVO_SCHEMAS_DIR "${PROJECT_SOURCE_DIR}/official/schemas")

# kivo_copy_schemas(<target>): the NF-e schema package in Schemas/ beside the program, the folder an empty
# parameter 11 means.
function(kivo_copy_schemas target)
    file(GLOB files CONFIGURE_DEPENDS "${KIVO_SCHEMAS_DIR}/nfe/PL_009_V4/*.xsd")
    set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}_schemas.stamp)
    add_custom_command(
        OUTPUT ${stamp}
        COMMAND ${CMAKE_COMMAND} -E make_directory $<TARGET_FILE_DIR:${target}>/Schemas
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${files} $<TARGET_FILE_DIR:${target}>/Schemas
        COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
        DEPENDS ${files}
        COMMENT "Schemas ao lado de ${target}"
        VERBATIM)
    add_custom_target(${target}_schemas ALL DEPENDS ${stamp})
    add_dependencies(${target} ${target}_schemas)
endfunction()

# Build-wide switches (options of the root CMakeLists.txt). They apply to every target defined after this file is
# included, the tests, benchmarks and fuzz targets included.
if(KIVO_WERROR)
    add_compile_options(-Werror)
endif()
# GCC 12 at -O3 (the Release build, the benchmarks' build) reports overlapping copies inside std::basic_string that
# cannot happen (GCC bug 105329); the other builds keep -Wrestrict.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    add_compile_options($<$<CONFIG:Release>:-Wno-restrict>)
endif()

if(KIVO_SANITIZE)
    # No recovery: the first report ends the program, so a test that trips a sanitizer fails.
    set(KIVO_SANITIZE_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
    add_compile_options(${KIVO_SANITIZE_FLAGS})
    add_link_options(${KIVO_SANITIZE_FLAGS})
    # GCC's manual: the sanitizers raise the rate of false -Wmaybe-uninitialized warnings (here std::function
    # inside std::regex); the build without sanitizers keeps that warning.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        add_compile_options(-Wno-maybe-uninitialized)
    endif()
endif()
