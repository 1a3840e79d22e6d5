# quorvel_add_layer(NAME SOURCES file... [USES layer...])
#
# Makes the current directory a static library. Headers are included by their path from the top of the
# tree ("zip/Arkvane.h"), yet the top is on no include path: each layer publishes a directory of links to
# its own files and folders, leaving out any folder below it that is a layer of its own. So including a layer that is not among USES does not compile, even one that lives in a
# folder of the layer that is named.
function(quorvel_add_layer name)
    cmake_parse_arguments(PARSE_ARGV 1 layer "" "" "SOURCES;USES")
    cmake_path(RELATIVE_PATH CMAKE_CURRENT_SOURCE_DIR BASE_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE path)
    set(published ${PROJECT_BINARY_DIR}/include/${name})
    file(REMOVE_RECURSE ${published})
    file(MAKE_DIRECTORY ${published}/${path})
    # CONFIGURE_DEPENDS: a file added beside the others is published at the next build.
    file(GLOB entries CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
    foreach(entry IN LISTS entries)
        set(layer_list ${CMAKE_CURRENT_SOURCE_DIR}/${entry}/CMakeLists.txt)
        set(own_layer "")
        if(EXISTS ${layer_list})
            file(STRINGS ${layer_list} own_layer REGEX "^quorvel_add_layer\\(")
        endif()
        if(NOT own_layer)
            file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${entry} ${published}/${path}/${entry} SYMBOLIC)
        endif()
    endforeach()

    add_library(${name} STATIC ${layer_SOURCES})
    target_include_directories(${name} PUBLIC ${published})
    target_link_libraries(${name} PUBLIC ${layer_USES})
endfunction()
