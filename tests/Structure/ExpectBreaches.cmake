# Runs the include-direction check on a small tree with known breaches and fails unless it fails and
# reports exactly those breaches (and none of the includes that point the right way).
#   cmake -DCHECK=<CheckIncludeDirection.cmake> -DTREE=<breaches folder> -P ExpectBreaches.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${TREE} -DFOLDERS=${TREE}/folders.txt -DWIDGETS_DIR=${TREE}/Widgets
            -P ${CHECK}
    RESULT_VARIABLE result
    ERROR_VARIABLE output)
if(result EQUAL 0)
    message(FATAL_ERROR "The check passed a tree with breaches:\n${output}")
endif()
set(expected
    "Core/Model.h (core) includes a QtWidgets header: QLabel"
    "Core/Model.h (core) includes a QtWidgets header: QtWidgets/QWidget"
    "Core/Model.h (core) includes a header of app: App/Shell.h"
    "Core/Model.h (core) includes a header of ui: Ui/View.h"
    "Ui/View.h (ui) includes a header of app: App/Shell.h")
string(REGEX MATCHALL "[^\n]+ \\((core|ui|app)\\) includes [^\n]+" reported "${output}")
if(NOT reported STREQUAL expected)
    list(JOIN expected "\n  " expected_text)
    list(JOIN reported "\n  " reported_text)
    message(FATAL_ERROR "Expected the breaches\n  ${expected_text}\nbut the check reported\n  ${reported_text}\n${output}")
endif()
