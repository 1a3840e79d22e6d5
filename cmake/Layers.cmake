# The fence between the layers.
#
# Headers are included by their path from the top of the tree ("zip/Arkvane.h"), yet the top is on no include
# path: each layer publishes a directory of links to its own files and folders, leaving out every folder
# below it that is a layer of its own. So a layer finds the headers of the layers that it uses, and of those
# that they use in turn, and no others.
#
# A spelling can still reach a file that the include path does not hold: a path beside the including file
# or climbing out of it, an absolute one, a link, a generated header, a file that an option forces in. So
# every C++ and C unit is compiled through include_fence (cmake/IncludeFence.cpp), which judges each file
# that the compiler opened, and from which file, as the file system resolves it: a file of a layer may open
# the files of its own layer and of the layers below it, and the headers of zlib and libjpeg only when the
# layer names it as their caller. A file is of the layer of the folder that holds it, whatever target
# compiles it. A program's or a test's own unit may open anything; the headers that it opens are judged all
# the same. And each header of a layer is preprocessed and judged as a unit of that layer on its own.
#
# The layers are those declared by quorvel_add_layer, and the fence is drawn when all are known, at the end
# of the configuration, which fails where the fence could not judge what a layer is built from.

# quorvel_add_layer(NAME [SOURCES file...] [USES target...] [CALLERS file...])
#
# Makes the current directory a layer: a static library of its SOURCES, or one of headers only. USES names
# the layers below it, and other libraries that it builds on (a layer that it reaches again through them is
# above it, and fails the configuration); CALLERS, the files that call zlib or libjpeg.
function(quorvel_add_layer name)
    cmake_parse_arguments(PARSE_ARGV 1 layer "" "" "SOURCES;USES;CALLERS")
    if(layer_SOURCES)
        add_library(${name} STATIC ${layer_SOURCES})
        set(scope PUBLIC)
    else()
        add_library(${name} INTERFACE)
        set(scope INTERFACE)
    endif()
    target_include_directories(${name} ${scope} ${PROJECT_BINARY_DIR}/include/${name})
    target_link_libraries(${name} ${scope} ${layer_USES})
    set_property(GLOBAL APPEND PROPERTY QUORVEL_LAYERS ${name})
    set_property(GLOBAL PROPERTY QUORVEL_FOLDER_${name} ${CMAKE_CURRENT_SOURCE_DIR})
    set_property(GLOBAL PROPERTY QUORVEL_USES_${name} ${layer_USES})
    list(TRANSFORM layer_CALLERS PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
    quorvel_add_callers(${name} ${layer_CALLERS})
endfunction()

# quorvel_add_callers(LAYER file...): lets these files of the layer include the headers of zlib and libjpeg.
function(quorvel_add_callers layer)
    set_property(GLOBAL APPEND PROPERTY QUORVEL_CALLERS_${layer} ${ARGN})
endfunction()

# The judge runs once for every unit that is compiled, so it is built without the sanitizers of the build;
# and every unit waits for it, so it is built with little optimisation, which its few milliseconds never miss.
add_executable(include_fence ${CMAKE_CURRENT_LIST_DIR}/IncludeFence.cpp)
get_directory_property(options COMPILE_OPTIONS)
list(FILTER options EXCLUDE REGEX "^-fsanitize")
list(APPEND options -O1)
set_target_properties(include_fence PROPERTIES COMPILE_OPTIONS "${options}" LINK_OPTIONS "" CXX_STANDARD 20
                                               RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/IncludeFence.cpp)
set(_quorvel_judge ${CMAKE_CURRENT_LIST_DIR}/IncludeFence.cpp)
cmake_language(DEFER CALL _quorvel_draw_fence)

# Files of these kinds in a layer's folder are data that the build reads, or templates that it fills in; no
# unit includes them.
set(_quorvel_data_extensions .desktop .hlp .ico .in .lng .md .png .qrc .svg .ui)

function(_quorvel_draw_fence)
    get_property(layers GLOBAL PROPERTY QUORVEL_LAYERS)
    set(folders "")
    foreach(layer IN LISTS layers)
        get_property(folder GLOBAL PROPERTY QUORVEL_FOLDER_${layer})
        list(APPEND folders ${folder})
    endforeach()

    file(REAL_PATH ${PROJECT_SOURCE_DIR} top)
    file(REAL_PATH ${PROJECT_BINARY_DIR} build)
    set(description "top\t${top}\nbuild\t${build}\n")
    foreach(layer IN LISTS layers)
        get_property(folder GLOBAL PROPERTY QUORVEL_FOLDER_${layer})
        set(published ${PROJECT_BINARY_DIR}/include/${layer})
        cmake_path(RELATIVE_PATH folder BASE_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE path)
        file(REMOVE_RECURSE ${published})
        _quorvel_publish(${folder} ${published}/${path} "${folders}")

        _quorvel_below(${layer} "${layers}" below)
        if(layer IN_LIST below)
            get_property(uses GLOBAL PROPERTY QUORVEL_USES_${layer})
            foreach(used IN LISTS uses)
                _quorvel_below(${used} "${layers}" under)
                if(used STREQUAL layer OR layer IN_LIST under)
                    message(FATAL_ERROR "The layer ${layer} uses ${used}, which is above it: ${used} is built on "
                                        "${layer}. A layer uses only the layers below it (cmake/Layers.cmake).")
                endif()
            endforeach()
        endif()
        file(REAL_PATH ${folder} folder)
        list(JOIN below "\t" below)
        string(APPEND description "layer\t${layer}\t${folder}\t${below}\n")
        get_property(callers GLOBAL PROPERTY QUORVEL_CALLERS_${layer})
        foreach(caller IN LISTS callers)
            file(REAL_PATH ${caller} caller)
            string(APPEND description "caller\t${layer}\t${caller}\n")
        endforeach()
    endforeach()
    foreach(header zlib.h zconf.h jpeglib.h jerror.h jconfig.h jmorecfg.h)
        unset(found)
        find_file(found ${header} PATHS ${ZLIB_INCLUDE_DIRS} ${JPEG_INCLUDE_DIRS}
                  ${CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES} NO_DEFAULT_PATH NO_CACHE REQUIRED)
        file(REAL_PATH ${found} found)
        string(APPEND description "library\t${found}\n")
    endforeach()
    set(fence ${PROJECT_BINARY_DIR}/Fence.txt)
    file(CONFIGURE OUTPUT ${fence} CONTENT "${description}")

    # A unit is judged again whenever the fence or its judge changes: the digest is on its command line. The
    # judge takes a unit's layer from the folder that holds it, or for a unit that the build generated, from
    # the folder of the target that compiles it; C compiles as C++ does.
    file(SHA1 ${_quorvel_judge} judge)
    string(SHA1 digest "${description}${judge}")
    _quorvel_targets(${PROJECT_SOURCE_DIR} targets)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(target STREQUAL include_fence OR NOT type MATCHES "^((STATIC|SHARED|MODULE|OBJECT)_LIBRARY|EXECUTABLE)$")
            continue()
        endif()
        get_target_property(origin ${target} SOURCE_DIR)
        _quorvel_check_sources(${target} ${origin} "${folders}")
        foreach(language CXX C)
            get_target_property(launcher ${target} ${language}_COMPILER_LAUNCHER)
            if(NOT launcher)
                set(launcher "")
            endif()
            set_property(TARGET ${target} PROPERTY ${language}_COMPILER_LAUNCHER
                         $<TARGET_FILE:include_fence> ${fence} ${origin} ${digest} -- ${launcher})
        endforeach()
        add_dependencies(${target} include_fence)
    endforeach()

    # The compiler opens a header once in a unit, so an include of a header that the unit opened before goes
    # unreported. Each header of a layer, every file of its folder that is not a unit, data or the build's
    # own, whatever its name, is therefore also judged as a unit of its own, preprocessed only: the first
    # file that it reaches outside its layer is reported, whatever else the header includes.
    # The headers of the probes' layers are meant to fail, and are judged only when a probe asks.
    get_property(probes GLOBAL PROPERTY QUORVEL_PROBE_LAYERS)
    get_property(languages GLOBAL PROPERTY ENABLED_LANGUAGES)
    set(skipped ${_quorvel_data_extensions} .cmake)
    foreach(language IN LISTS languages)
        list(TRANSFORM CMAKE_${language}_SOURCE_FILE_EXTENSIONS PREPEND . OUTPUT_VARIABLE units)
        list(APPEND skipped ${units})
    endforeach()
    set(judged "")
    foreach(layer IN LISTS layers)
        get_target_property(type ${layer} TYPE)
        set(usage "")
        if(type STREQUAL "INTERFACE_LIBRARY")
            set(usage INTERFACE_)
        endif()
        get_property(folder GLOBAL PROPERTY QUORVEL_FOLDER_${layer})
        set(includes "$<TARGET_PROPERTY:${layer},${usage}INCLUDE_DIRECTORIES>")
        set(definitions "$<TARGET_PROPERTY:${layer},${usage}COMPILE_DEFINITIONS>")
        set(stamps "")
        file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${folder}/*)
        foreach(header IN LISTS headers)
            _quorvel_owner(${header} "${folders}" owner)
            cmake_path(GET header FILENAME name)
            cmake_path(GET header EXTENSION LAST_ONLY extension)
            if(NOT owner STREQUAL folder OR name STREQUAL "CMakeLists.txt" OR extension IN_LIST skipped)
                continue()
            endif()
            cmake_path(RELATIVE_PATH header BASE_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE shown)
            set(stamp ${PROJECT_BINARY_DIR}/fence/${shown}.judged)
            file(CONFIGURE OUTPUT ${stamp}.cpp CONTENT "#include \"${header}\"\n")
            # -M: only the preprocessor runs, and writes nothing but what the stamp depends on.
            add_custom_command(
                OUTPUT ${stamp}
                COMMAND $<TARGET_FILE:include_fence> ${fence} ${header} ${digest} -- ${CMAKE_CXX_COMPILER}
                        ${CMAKE_CXX20_STANDARD_COMPILE_OPTION} "$<$<BOOL:${includes}>:-I$<JOIN:${includes},;-I>>"
                        "$<$<BOOL:${definitions}>:-D$<JOIN:${definitions},;-D>>" -M -MT ${stamp} -MF ${stamp}.d
                        ${stamp}.cpp
                COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
                DEPENDS ${header} include_fence ${fence}
                DEPFILE ${stamp}.d
                COMMENT "Judging the includes of ${shown}"
                COMMAND_EXPAND_LISTS VERBATIM)
            list(APPEND stamps ${stamp})
        endforeach()
        add_custom_target(${layer}_headers DEPENDS ${stamps})
        if(NOT layer IN_LIST probes)
            list(APPEND judged ${layer}_headers)
        endif()
    endforeach()
    add_custom_target(judged_headers ALL DEPENDS ${judged})
endfunction()

# Fails the configuration where the fence cannot judge what TARGET builds: a unit of a layer's folder in a
# language that is not compiled through the fence, or in one unit with others (a unity build, where the
# compiler lists a header only for the first file that includes it), or, in a target of a layer's folder,
# an object that the target does not compile itself.
function(_quorvel_check_sources target origin folders)
    _quorvel_owner(${origin}/ "${folders}" target_layer)
    get_target_property(sources ${target} SOURCES)
    get_target_property(given ${target} INTERFACE_SOURCES)
    if(given)
        list(APPEND sources ${given})
    endif()
    get_target_property(unity ${target} UNITY_BUILD)
    get_property(languages GLOBAL PROPERTY ENABLED_LANGUAGES)
    foreach(source IN LISTS sources)
        if(source MATCHES "^\\$<")
            continue()
        endif()
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${origin} NORMALIZE OUTPUT_VARIABLE path)
        _quorvel_owner(${path} "${folders}" layer)
        get_source_file_property(language ${source} TARGET_DIRECTORY ${target} LANGUAGE)
        get_source_file_property(object ${source} TARGET_DIRECTORY ${target} EXTERNAL_OBJECT)
        cmake_path(GET path EXTENSION LAST_ONLY extension)
        string(REGEX REPLACE "^\\." "" extension "${extension}")
        if(NOT language)
            foreach(candidate IN LISTS languages)
                # A language enabled in a folder of its own is known there only.
                get_directory_property(extensions DIRECTORY ${origin} DEFINITION CMAKE_${candidate}_SOURCE_FILE_EXTENSIONS)
                if(extension IN_LIST extensions)
                    set(language ${candidate})
                    break()
                endif()
            endforeach()
        endif()
        set(shown ${path})
        cmake_path(IS_PREFIX PROJECT_SOURCE_DIR ${path} NORMALIZE within)
        if(within)
            cmake_path(RELATIVE_PATH path BASE_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE shown)
        endif()
        if((layer OR target_layer) AND (object OR extension MATCHES "^(o|obj)$"))
            message(FATAL_ERROR "${target} builds ${shown} into a layer, an object that it does not compile "
                                "itself, so the fence between the layers cannot judge it (cmake/Layers.cmake).")
        elseif(layer AND language AND NOT language MATCHES "^(CXX|C)$")
            message(FATAL_ERROR "${shown}, of a layer, is compiled as ${language}, which the fence between the "
                                "layers does not judge: only C++ and C are compiled through it (cmake/Layers.cmake).")
        elseif(layer AND language AND unity)
            message(FATAL_ERROR "${target} compiles ${shown}, of a layer, in one unit with others (UNITY_BUILD), "
                                "where the fence between the layers cannot judge each (cmake/Layers.cmake).")
        endif()
    endforeach()
endfunction()

# The folder of the layer that owns the file: the deepest layer folder that holds it.
function(_quorvel_owner file folders output)
    set(owner "")
    foreach(folder IN LISTS folders)
        string(FIND "${file}" "${folder}/" at)
        string(LENGTH "${folder}" length)
        string(LENGTH "${owner}" longest)
        if(at EQUAL 0 AND length GREATER longest)
            set(owner ${folder})
        endif()
    endforeach()
    set(${output} ${owner} PARENT_SCOPE)
endfunction()

# Links the entries of FOLDER into PUBLISHED, and goes into the folders that hold a layer of their own.
function(_quorvel_publish folder published layer_folders)
    file(MAKE_DIRECTORY ${published})
    # CONFIGURE_DEPENDS: a file added beside the others is published at the next build.
    file(GLOB entries CONFIGURE_DEPENDS RELATIVE ${folder} ${folder}/*)
    foreach(entry IN LISTS entries)
        set(source ${folder}/${entry})
        set(holds_a_layer FALSE)
        foreach(layer_folder IN LISTS layer_folders)
            if(layer_folder STREQUAL source)
                set(holds_a_layer SKIP)
                break()
            endif()
            string(FIND "${layer_folder}" "${source}/" at)
            if(at EQUAL 0)
                set(holds_a_layer TRUE)
            endif()
        endforeach()
        if(holds_a_layer STREQUAL SKIP)
            continue()
        elseif(holds_a_layer)
            _quorvel_publish(${source} ${published}/${entry} "${layer_folders}")
        else()
            file(CREATE_LINK ${source} ${published}/${entry} SYMBOLIC)
        endif()
    endforeach()
endfunction()

# Every layer below LAYER: those that it uses, and those that they use in turn.
function(_quorvel_below layer layers output)
    get_property(pending GLOBAL PROPERTY QUORVEL_USES_${layer})
    set(below "")
    while(pending)
        list(POP_FRONT pending next)
        if(next IN_LIST layers AND NOT next IN_LIST below)
            list(APPEND below ${next})
            get_property(uses GLOBAL PROPERTY QUORVEL_USES_${next})
            list(APPEND pending ${uses})
        endif()
    endwhile()
    set(${output} ${below} PARENT_SCOPE)
endfunction()

function(_quorvel_targets directory output)
    get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
    foreach(subdirectory IN LISTS subdirectories)
        _quorvel_targets(${subdirectory} inner)
        list(APPEND targets ${inner})
    endforeach()
    set(${output} ${targets} PARENT_SCOPE)
endfunction()
