# cmake -DLIST=file -P CheckIncludes.cmake
#
# Fails when a file of a layer includes a header other than by the rules that keep the fence between the
# layers whole. LIST sets TOP, the top of the tree; FILES, the layer's files; and CALLERS, those of them
# that may include the headers of zlib and libjpeg.
#
# A quoted include names a file by its path from the top of the tree. The compiler looks for a quoted name
# beside the including file before it looks on the include path, which holds only the layers that are
# named, so a name that climbs out of its folder, or one relative to it, would reach any file at all; and a
# header named by a macro, or found by the rest of a search, is not known until the file is compiled.
# zlib and libjpeg lie on the system's include path, which every layer sees.
cmake_minimum_required(VERSION 3.25)
include(${LIST})

set(library_headers zlib.h zconf.h jpeglib.h jerror.h jconfig.h jmorecfg.h)
set(for_callers "is only for the files that the layer names as calling that library")
set(refusals "")
foreach(file IN LISTS FILES)
    cmake_path(RELATIVE_PATH file BASE_DIRECTORY ${TOP} OUTPUT_VARIABLE shown)
    cmake_path(GET file PARENT_PATH folder)
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*(include|include_next|import)([^A-Za-z0-9_]|$)")
    foreach(line IN LISTS includes)
        string(REGEX MATCH "[<\"][^>\"]*[>\"]" spelt "${line}")
        string(REGEX REPLACE "^.(.*).$" "\\1" header "${spelt}")
        if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*[<\"]")
            # A macro or a search of the rest of the path could name anything.
            string(STRIP "${line}" line)
            string(APPEND refusals "${shown}: ${line} names its header otherwise than as it stands\n")
        elseif(spelt MATCHES "^\"")
            if(IS_ABSOLUTE ${header} OR header MATCHES "(^|/)\\.\\.?(/|$)" OR NOT EXISTS ${TOP}/${header})
                string(APPEND refusals "${shown}: ${spelt} is not a path from the top of the tree\n")
            elseif(NOT folder STREQUAL TOP AND EXISTS ${folder}/${header})
                string(APPEND refusals "${shown}: ${spelt} is found beside the file, not from the top\n")
            endif()
        elseif(header IN_LIST library_headers AND NOT file IN_LIST CALLERS)
            string(APPEND refusals "${shown}: ${spelt} ${for_callers}\n")
        endif()
    endforeach()
endforeach()
if(refusals)
    # NOTICE prints the lines as they stand, one to a refusal.
    string(STRIP "${refusals}" refusals)
    message(NOTICE "${refusals}")
    message(FATAL_ERROR "These includes would get through the fence between the layers.")
endif()
