# `format-check` fails when a source of ours is not laid out as .clang-format says.
find_program(TC_CLANG_FORMAT NAMES clang-format-14 clang-format)
if(TC_CLANG_FORMAT)
    file(GLOB_RECURSE TC_FORMAT_SOURCES CONFIGURE_DEPENDS
        ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h
        ${CMAKE_SOURCE_DIR}/libs/*.cpp ${CMAKE_SOURCE_DIR}/libs/*.h
        ${CMAKE_SOURCE_DIR}/tests/*.cpp ${CMAKE_SOURCE_DIR}/tests/*.h
        ${CMAKE_SOURCE_DIR}/bench/*.cpp ${CMAKE_SOURCE_DIR}/bench/*.h)
    add_custom_target(format-check
        COMMAND ${TC_CLANG_FORMAT} --dry-run --Werror ${TC_FORMAT_SOURCES}
        WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
        COMMENT "Checking the layout of the sources with clang-format"
        VERBATIM)
    add_custom_target(format
        COMMAND ${TC_CLANG_FORMAT} -i ${TC_FORMAT_SOURCES}
        WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
        VERBATIM)
endif()

# The layout is checked with the tests, so that every change keeps it.
if(TC_CLANG_FORMAT)
    add_test(NAME format_check
        COMMAND ${TC_CLANG_FORMAT} --dry-run --Werror ${TC_FORMAT_SOURCES}
        WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
endif()
