# quorvel_add_layer(NAME SOURCES file... [USES layer...] [CALLERS file...])
#
# Makes the current directory a static library. Headers are included by their path from the top of the
# tree ("zip/Arkvane.h"), yet the top is on no include path: each layer publishes a directory of links to
# its own files and folders, leaving out any folder below it that is a layer of its own. So including a
# layer that is neither among USES nor used by one of them does not compile, even one that lives in a
# folder of the layer that is named. CALLERS are the files that may include the headers of zlib and
# libjpeg; quorvel_check_includes keeps every other spelling of an include from getting round the fence.
function(quorvel_add_layer name)
    cmake_parse_arguments(PARSE_ARGV 1 layer "" "" "SOURCES;USES;CALLERS")
    cmake_path(RELATIVE_PATH CMAKE_CURRENT_SOURCE_DIR BASE_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE path)
    set(published ${PROJECT_BINARY_DIR}/include/${name})
    file(REMOVE_RECURSE ${published})
    file(MAKE_DIRECTORY ${published}/${path})
    # CONFIGURE_DEPENDS: a file added beside the others is published at the next build.
    file(GLOB entries CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
    set(files "")
    foreach(entry IN LISTS entries)
        set(source ${CMAKE_CURRENT_SOURCE_DIR}/${entry})
        set(own_layer "")
        if(EXISTS ${source}/CMakeLists.txt)
            file(STRINGS ${source}/CMakeLists.txt own_layer REGEX "^quorvel_add_layer\\(")
        endif()
        if(NOT own_layer)
            file(CREATE_LINK ${source} ${published}/${path}/${entry} SYMBOLIC)
            if(IS_DIRECTORY ${source})
                file(GLOB_RECURSE inner CONFIGURE_DEPENDS ${source}/*.h ${source}/*.cpp)
                list(APPEND files ${inner})
            elseif(entry MATCHES "\\.(h|cpp)$")
                list(APPEND files ${source})
            endif()
        endif()
    endforeach()

    add_library(${name} STATIC ${layer_SOURCES})
    target_include_directories(${name} PUBLIC ${published})
    target_link_libraries(${name} PUBLIC ${layer_USES})
    list(TRANSFORM layer_CALLERS PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
    quorvel_check_includes(${name} FILES ${files} CALLERS ${layer_CALLERS})
endfunction()

# quorvel_check_includes(TARGET FILES file... [CALLERS file...])
#
# Before TARGET is built, checks the includes of FILES (cmake/CheckIncludes.cmake says how).
function(quorvel_check_includes target)
    cmake_parse_arguments(PARSE_ARGV 1 check "" "" "FILES;CALLERS")
    set(list ${CMAKE_CURRENT_BINARY_DIR}/${target}.includes.cmake)
    set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}.includes.checked)
    file(CONFIGURE OUTPUT ${list} CONTENT [[
set(TOP "@PROJECT_SOURCE_DIR@")
set(FILES "@check_FILES@")
set(CALLERS "@check_CALLERS@")
]] @ONLY)
    set(script ${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake)
    add_custom_command(OUTPUT ${stamp}
                       COMMAND ${CMAKE_COMMAND} -DLIST=${list} -P ${script}
                       COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
                       DEPENDS ${check_FILES} ${list} ${script}
                       COMMENT "Checking the includes of ${target}" VERBATIM)
    target_sources(${target} PRIVATE ${stamp})
endfunction()
