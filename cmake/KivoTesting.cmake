# kivo_add_test(<target> SOURCES <files...> [LINKS <targets...>] [DATABASE] [SCHEMA] [GUI])
# Builds one GoogleTest program and registers its cases with CTest.
#   DATABASE: the cases need the throwaway PostgreSQL cluster started by the kivo_db fixture.
#   SCHEMA:   like DATABASE; RecreateTestDatabaseWithSchema() copies the database with the whole installed schema,
#             which the kivo_db fixture builds when the cluster starts.
#   GUI:      the cases create windows; they run on Qt's offscreen platform.
find_package(GTest REQUIRED)
include(GoogleTest)

function(kivo_add_test target)
    cmake_parse_arguments(ARG "DATABASE;SCHEMA;GUI" "" "SOURCES;LINKS" ${ARGN})
    if(ARG_SCHEMA)
        set(ARG_DATABASE ON)
    endif()
    add_executable(${target} ${ARG_SOURCES})
    target_compile_options(${target} PRIVATE -Wall -Wextra)
    target_link_libraries(${target} PRIVATE ${ARG_LINKS} GTest::gtest GTest::gmock)
    if(ARG_DATABASE OR ARG_GUI)
        target_link_libraries(${target} PRIVATE kivo_testmain_qt)
    else()
        target_link_libraries(${target} PRIVATE GTest::gtest_main)
    endif()
    target_compile_definitions(${target} PRIVATE
        KIVO_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data"
        KIVO_SCHEMAS_DIR="${PROJECT_SOURCE_DIR}/../shared/schemas")
    set(props ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    if(ARG_DATABASE)
        list(APPEND props FIXTURES_REQUIRED kivo_db)
    endif()
    gtest_discover_tests(${target}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        PROPERTIES ${props})
endfunction()
