# The layers of src/ as static libraries whose include roots hold only the
# folders each layer may see; see the top-level CMakeLists.txt.

set(XL314_LAYER_ROOTS ${CMAKE_BINARY_DIR}/layers)
# Where symbolic links cannot be made (Windows without the right to make
# them, some file systems), or with this option, a folder is shown by a
# forwarding header for each of its headers instead of a link.
option(XL314_LAYER_FORWARDING_HEADERS "Show the layers' folders by forwarding headers, not links" OFF)

# Shows `folder` of src/ in `root` by a header for each of its headers
# that includes the real one by its full path.
function(xl314_forwarding_headers folder root)
  file(MAKE_DIRECTORY ${root}/${folder})
  file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/src/${folder} ${CMAKE_SOURCE_DIR}/src/${folder}/*.h)
  foreach(header IN LISTS headers)
    file(WRITE ${root}/${folder}/${header} "#include \"${CMAKE_SOURCE_DIR}/src/${folder}/${header}\"\n")
  endforeach()
endfunction()

# An include root for `target` that holds links to the given folders of src/.
function(xl314_include_root target)
  set(root ${XL314_LAYER_ROOTS}/${target})
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root})
  foreach(folder IN LISTS ARGN)
    set(linked 1)
    if(NOT XL314_LAYER_FORWARDING_HEADERS)
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${folder} ${root}/${folder} RESULT linked SYMBOLIC)
    endif()
    if(NOT linked EQUAL 0)
      xl314_forwarding_headers(${folder} ${root})
    endif()
  endforeach()
  set_target_properties(${target} PROPERTIES XL314_FOLDERS "${ARGN}" XL314_INCLUDE_ROOT ${root})
endfunction()

# The headers that nearly every source of the project parses: targets parse
# them once, in a precompiled header, instead of in each source. The targets
# of the same headers share the first one's: GCC writes some 250 MB for each,
# and one for every target filled the disk. That first target has the fewest
# Qt modules of them (the core layers, the first test program), so the Qt
# macros of those that reuse it are only more, which both compilers allow.
set(XL314_PRECOMPILED <QString> <QStringList> <QVariant> <QSqlDatabase> <boost/multiprecision/cpp_int.hpp>
                      <algorithm> <functional> <memory> <optional> <vector>)
function(xl314_precompile target)
  string(MD5 headers "${ARGN}")
  get_property(first GLOBAL PROPERTY XL314_PRECOMPILED_BY_${headers})
  if(first)
    target_precompile_headers(${target} REUSE_FROM ${first})
  else()
    target_precompile_headers(${target} PRIVATE ${XL314_PRECOMPILED} ${ARGN})
    set_property(GLOBAL PROPERTY XL314_PRECOMPILED_BY_${headers} ${target})
  endif()
endfunction()

function(xl314_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "FOLDER" "SOURCES;EXCLUDE;EXTRA;PUBLIC_LAYERS;PRIVATE_LAYERS;PUBLIC;PRIVATE")
  set(dir ${CMAKE_SOURCE_DIR}/src/${arg_FOLDER})
  if(arg_SOURCES)
    set(sources)
    foreach(source IN LISTS arg_SOURCES)
      list(APPEND sources ${dir}/${source}.cpp ${dir}/${source}.h)
    endforeach()
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
    foreach(excluded IN LISTS arg_EXCLUDE)
      list(REMOVE_ITEM sources ${dir}/${excluded}.cpp ${dir}/${excluded}.h)
    endforeach()
  endif()
  add_library(${name} STATIC ${sources} ${arg_EXTRA})
  xl314_precompile(${name})

  set(folders ${arg_FOLDER})
  foreach(layer IN LISTS arg_PUBLIC_LAYERS arg_PRIVATE_LAYERS)
    get_target_property(below ${layer} XL314_FOLDERS)
    list(APPEND folders ${below})
  endforeach()
  list(REMOVE_DUPLICATES folders)
  xl314_include_root(${name} ${folders})
  get_target_property(root ${name} XL314_INCLUDE_ROOT)
  target_include_directories(${name} PUBLIC ${root})
  target_link_libraries(${name} PUBLIC ${arg_PUBLIC_LAYERS} ${arg_PUBLIC} PRIVATE ${arg_PRIVATE_LAYERS} ${arg_PRIVATE})
  set_property(GLOBAL APPEND PROPERTY XL314_LAYERS ${name})
endfunction()

# Proves at configure time that each layer's include root shows the headers
# of the folders it may see and hides those of every other folder, so that
# an include that goes upward fails to compile.
function(xl314_check_layer_includes)
  file(GLOB folders LIST_DIRECTORIES true RELATIVE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/src/*)
  get_property(layers GLOBAL PROPERTY XL314_LAYERS)
  foreach(layer IN LISTS layers)
    get_target_property(visible ${layer} XL314_FOLDERS)
    get_target_property(root ${layer} XL314_INCLUDE_ROOT)
    set(source "")
    foreach(folder IN LISTS folders)
      file(GLOB headers RELATIVE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/src/${folder}/*.h)
      list(GET headers 0 header)
      if(folder IN_LIST visible)
        string(APPEND source "#if !__has_include(\"${header}\")\n#error ${layer} cannot include ${header}\n#endif\n")
      else()
        string(APPEND source "#if __has_include(\"${header}\")\n#error ${layer} can include ${header}\n#endif\n")
      endif()
    endforeach()
    string(APPEND source "int main() { return 0; }\n")
    set(check ${CMAKE_BINARY_DIR}/layer_checks/${layer}.cpp)
    file(WRITE ${check} "${source}")
    try_compile(visible_as_declared ${CMAKE_BINARY_DIR}/layer_checks/${layer} SOURCES ${check}
                CMAKE_FLAGS "-DINCLUDE_DIRECTORIES=${root}" OUTPUT_VARIABLE output)
    if(NOT visible_as_declared)
      message(FATAL_ERROR "The include root of ${layer} does not match its layers:\n${output}")
    endif()
  endforeach()
endfunction()
