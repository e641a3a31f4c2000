# tc_add_qtest(NAME name SOURCES a.cpp ... LIBS lib ... [TIMEOUT s] [LABELS l ...] [XVFB])
# One QtTest executable, registered with CTest, run headless in its own home folder
# (settings, documents and temporary files never touch the user's). XVFB runs it on a private
# virtual X display instead, for tests that need windows of several processes to meet.
#
# The label "windowless" marks tests that need none of the window code (the engine libraries',
# the command-line converter's); tc_windowless_tests builds just them, for a quick sanitized run.
add_custom_target(tc_windowless_tests)
# The conversion queue's tests reach the engine the way the window program does, through its module.
add_dependencies(tc_windowless_tests mediaengine_module)
function(tc_add_qtest)
    cmake_parse_arguments(T "XVFB" "NAME;TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 300)
    endif()
    if(TC_SANITIZE)
        # Instrumented code runs a few times slower.
        math(EXPR T_TIMEOUT "${T_TIMEOUT} * 3")
    endif()
    add_executable(${T_NAME} ${T_SOURCES})
    set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/bin)
    target_link_libraries(${T_NAME} PRIVATE tc_testsupport Qt6::Test ${T_LIBS})
    add_dependencies(${T_NAME} tc_fixtures)
    if("windowless" IN_LIST T_LABELS)
        add_dependencies(tc_windowless_tests ${T_NAME})
    endif()
    if(T_XVFB)
        add_test(NAME ${T_NAME} COMMAND xvfb-run -a -s "-screen 0 1280x800x24" $<TARGET_FILE:${T_NAME}>)
        set(platform xcb)
    else()
        add_test(NAME ${T_NAME} COMMAND ${T_NAME})
        set(platform offscreen)
    endif()
    # QtTest's own watchdog (five minutes a function) would end a long function on a busy machine
    # before CTest's limit for the whole program does.
    math(EXPR function_timeout_ms "${T_TIMEOUT} * 1000")
    set_tests_properties(${T_NAME} PROPERTIES
        TIMEOUT ${T_TIMEOUT}
        LABELS "${T_LABELS}"
        ENVIRONMENT "QT_QPA_PLATFORM=${platform};QTEST_FUNCTION_TIMEOUT=${function_timeout_ms};QTWEBENGINE_DISABLE_SANDBOX=1;TC_BIN_DIR=${TC_BIN_DIR};TC_MEDIAENGINE_MODULE=$<TARGET_FILE:mediaengine_module>")
endfunction()
