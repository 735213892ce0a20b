# kivo_add_test(<target> SOURCES <files...> [LINKS <targets...>] [DATABASE] [SCHEMA] [GUI] [TIMEOUT <seconds>])
# Builds one GoogleTest program and registers its cases with CTest. Every program links the shared test library
# (testing/, kivo_testing: files, golden comparison, schema validation, CNAB checker, test certificates).
#   DATABASE: the cases need the throwaway PostgreSQL cluster started by the kivo_db fixture (kivo_testing_db).
#   SCHEMA:   like DATABASE; RecreateTestDatabaseWithSchema() copies the database with the whole installed schema,
#             which the kivo_db fixture builds when the cluster starts.
#   GUI:      the cases create windows; main makes the QApplication, on Qt's offscreen platform.
#   TIMEOUT:  the limit of each case, in place of the suite's default (ctest --timeout).
# A program that links Qt, directly or through a library, runs with the Qt message handler of testing/: a Qt
# warning or critical message fails the running test.
find_package(GTest REQUIRED)
include(GoogleTest)
include(KivoPackages)

# The published XML schemas the tests validate against: the project's copies (KIVO_SCHEMAS_DIR, KivoBuild.cmake).
if(NOT EXISTS "${KIVO_SCHEMAS_DIR}/nfe/PL_009_V4/nfe_v4.00.xsd")
    message(FATAL_ERROR "${KIVO_SCHEMAS_DIR} não contém os schemas publicados (falta nfe/PL_009_V4/nfe_v4.00.xsd): "
                        "refaça as cópias com scripts/official-refresh.sh")
endif()

# zxing-cpp decodes drawn barcodes back: only the tests use it.
find_package(ZXing REQUIRED GLOBAL)

# TRUE in <out> when one of the link items, or anything they link, is a Qt library.
function(_kivo_links_qt out)
    set(pending ${ARGN})
    set(seen "")
    while(pending)
        list(POP_FRONT pending item)
        string(REGEX REPLACE "^\\$<LINK_ONLY:(.+)>$" "\\1" item "${item}")
        if(item MATCHES "^Qt6::")
            set(${out} TRUE PARENT_SCOPE)
            return()
        endif()
        if(NOT TARGET "${item}" OR item IN_LIST seen)
            continue()
        endif()
        list(APPEND seen "${item}")
        get_target_property(links "${item}" INTERFACE_LINK_LIBRARIES)
        if(links)
            list(APPEND pending ${links})
        endif()
        get_target_property(type "${item}" TYPE)
        if(NOT type STREQUAL "INTERFACE_LIBRARY")
            get_target_property(links "${item}" LINK_LIBRARIES)
            if(links)
                list(APPEND pending ${links})
            endif()
        endif()
    endwhile()
    set(${out} FALSE PARENT_SCOPE)
endfunction()

function(kivo_add_test target)
    cmake_parse_arguments(ARG "DATABASE;SCHEMA;GUI" "TIMEOUT" "SOURCES;LINKS" ${ARGN})
    if(ARG_SCHEMA)
        set(ARG_DATABASE ON)
    endif()
    add_executable(${target} ${ARG_SOURCES})
    target_compile_options(${target} PRIVATE -Wall -Wextra)
    target_link_libraries(${target} PRIVATE ${ARG_LINKS} kivo_testing GTest::gtest GTest::gmock)
    _kivo_links_qt(usa_qt ${ARG_LINKS})
    if(ARG_DATABASE)
        target_link_libraries(${target} PRIVATE kivo_testing_db)
    endif()
    if(ARG_DATABASE OR ARG_GUI)
        target_link_libraries(${target} PRIVATE kivo_testmain_qt)
    elseif(usa_qt)
        target_link_libraries(${target} PRIVATE kivo_testmain_qtcore)
    else()
        target_link_libraries(${target} PRIVATE GTest::gtest_main)
    endif()
    target_compile_definitions(${target} PRIVATE
        KIVO_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data"
        KIVO_SCHEMAS_DIR="${KIVO_SCHEMAS_DIR}")
    set(props ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    if(ARG_DATABASE)
        list(APPEND props FIXTURES_REQUIRED kivo_db)
    endif()
    # A case that takes longer than the suite's default limit names its own (seconds).
    if(ARG_TIMEOUT)
        list(APPEND props TIMEOUT ${ARG_TIMEOUT})
    endif()
    gtest_discover_tests(${target}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        PROPERTIES ${props})
endfunction()
