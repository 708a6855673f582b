# The licence texts that go with a download of the game: the game's own copyright and that of
# every library linked into it, as Debian ships each library's source with it.
#   vortiq_licence_texts(<out-dir> <prefix> CRLF|LF)
# writes <out-dir>/<package>.txt for the game and each <prefix>/share/licenses/<package>/.
function(vortiq_licence_text from out newline)
  file(READ ${from} text)
  string(REPLACE "\r\n" "\n" text "${text}")
  # The game's files are named as they lie in the download, not in a Linux install.
  string(REPLACE "usr/share/games/vortiq-arena/data/" "data/" text "${text}")
  if(newline STREQUAL CRLF)
    string(REPLACE "\n" "\r\n" text "${text}")
  endif()
  file(WRITE ${out} "${text}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${from})
endfunction()

function(vortiq_licence_texts out prefix newline)
  file(REMOVE_RECURSE ${out})
  vortiq_licence_text(${CMAKE_SOURCE_DIR}/packaging/copyright ${out}/vortiq-arena.txt ${newline})
  file(GLOB lib_copyrights ${prefix}/share/licenses/*/copyright)
  list(FILTER lib_copyrights EXCLUDE REGEX "/googletest/")  # the tests' library, not the game's
  if(NOT lib_copyrights)
    message(FATAL_ERROR "No library copyright in ${prefix}/share/licenses/: make the prefix "
                        "again with its script in scripts/")
  endif()
  foreach(f ${lib_copyrights})
    get_filename_component(dir ${f} DIRECTORY)
    get_filename_component(pkg ${dir} NAME)
    vortiq_licence_text(${f} ${out}/${pkg}.txt ${newline})
  endforeach()
endfunction()
