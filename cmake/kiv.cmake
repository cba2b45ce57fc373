# Helpers that every folder uses to declare its library and its tests.

set(KIV_WARNINGS -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)

# The subsystems in the order of their cores: a core may use only the cores before it.
set(KIV_CORE_ORDER personnel inputs calculation prints closing payments social yearend)

# kiv_library(<name> DOMAIN|UI SOURCES ... [LIBS ...])
# DOMAIN libraries (platform, common, every core) may not reach Qt Widgets; the check at the
# end of the configuration fails the build when one does, directly or through another library,
# when a core reaches a core later in KIV_CORE_ORDER, or when anything outside prog/ reaches a
# library of prog/.
function(kiv_library name kind)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_compile_options(${name} PRIVATE ${KIV_WARNINGS})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    set_target_properties(${name} PROPERTIES KIV_FOLDER "${folder}" KIV_KIND "${kind}")
    set_property(GLOBAL APPEND PROPERTY KIV_LIBRARIES ${name})
    if(kind STREQUAL "DOMAIN")
        set_property(GLOBAL APPEND PROPERTY KIV_DOMAIN_TARGETS ${name})
    endif()
endfunction()

# kiv_test(<name> SOURCES ... LIBS ...): one QtTest program registered with ctest.
function(kiv_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_compile_options(${name} PRIVATE ${KIV_WARNINGS})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} Qt6::Test)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TZ=Europe/Prague;LANG=C.UTF-8;LC_ALL=C.UTF-8"
        TIMEOUT 300)
endfunction()

function(_kiv_collect_links target out)
    set(seen ${${out}})
    if(target IN_LIST seen)
        return()
    endif()
    list(APPEND seen ${target})
    if(TARGET ${target})
        get_target_property(links ${target} LINK_LIBRARIES)
        get_target_property(ilinks ${target} INTERFACE_LINK_LIBRARIES)
        foreach(l IN LISTS links ilinks)
            if(l AND NOT l MATCHES "NOTFOUND$" AND NOT l MATCHES "^\\$<")
                _kiv_collect_links(${l} seen)
            endif()
        endforeach()
    endif()
    set(${out} ${seen} PARENT_SCOPE)
endfunction()

# The place of a library in KIV_CORE_ORDER when it is a subsystem's core (a DOMAIN library in
# the subsystem's folder, such as closing/core and closing/prints), else -1.
function(_kiv_core_rank target out)
    set(rank -1)
    get_target_property(kind ${target} KIV_KIND)
    get_target_property(folder ${target} KIV_FOLDER)
    if(kind STREQUAL "DOMAIN" AND folder)
        string(REGEX REPLACE "/.*" "" subsystem "${folder}")
        list(FIND KIV_CORE_ORDER "${subsystem}" rank)
    endif()
    set(${out} ${rank} PARENT_SCOPE)
endfunction()

function(kiv_check_dependency_rule)
    get_property(domain GLOBAL PROPERTY KIV_DOMAIN_TARGETS)
    foreach(t IN LISTS domain)
        set(all "")
        _kiv_collect_links(${t} all)
        foreach(bad Qt6::Widgets Qt::Widgets Qt6::PrintSupport Qt::PrintSupport)
            if(bad IN_LIST all)
                message(FATAL_ERROR "${t} is domain code and must not link ${bad}")
            endif()
        endforeach()
    endforeach()
    get_property(libraries GLOBAL PROPERTY KIV_LIBRARIES)
    foreach(t IN LISTS libraries)
        get_target_property(folder ${t} KIV_FOLDER)
        if(folder MATCHES "^(prog|tests)(/|$)")
            continue()
        endif()
        _kiv_core_rank(${t} rank)
        set(all "")
        _kiv_collect_links(${t} all)
        foreach(l IN LISTS all)
            if(l STREQUAL t OR NOT l IN_LIST libraries)
                continue()
            endif()
            get_target_property(lfolder ${l} KIV_FOLDER)
            if(lfolder MATCHES "^prog(/|$)")
                message(FATAL_ERROR
                    "${t} (${folder}) must not link ${l} of the application (${lfolder})")
            endif()
            _kiv_core_rank(${l} lrank)
            if(rank GREATER_EQUAL 0 AND lrank GREATER rank)
                string(REPLACE ";" ", " order "${KIV_CORE_ORDER}")
                message(FATAL_ERROR "${t} (${folder}) must not link ${l} (${lfolder}): a core uses "
                    "only the cores before it, in the order ${order}")
            endif()
        endforeach()
    endforeach()
endfunction()

# Installs a program into the program folder and makes the run command's target build it, so the
# installation never names a program the run command did not build.
function(kiv_install_program target)
    install(TARGETS ${target} RUNTIME DESTINATION kiv)
    add_dependencies(kiv_installation ${target})
endfunction()
