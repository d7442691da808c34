# murik_find_font(VARIABLE PATTERN FILE_NAME): the file of a font, asked of fontconfig by its name
# (fc-match PATTERN) and kept in the cache variable VARIABLE, which may also be set by hand.
# fontconfig answers every pattern with some font, so only a file of that name is taken.
function(murik_find_font variable pattern file_name)
  if(${variable})
    return()
  endif()
  find_program(MURIK_FC_MATCH fc-match)
  if(MURIK_FC_MATCH)
    execute_process(COMMAND ${MURIK_FC_MATCH} -f "%{file}" "${pattern}"
                    OUTPUT_VARIABLE found RESULT_VARIABLE status ERROR_QUIET)
  endif()
  if(NOT MURIK_FC_MATCH OR NOT status EQUAL 0 OR NOT found MATCHES "/${file_name}$")
    message(FATAL_ERROR "The font ${file_name} was not found (fc-match \"${pattern}\" answered \"${found}\"): "
                        "install Debian's fonts-liberation and fontconfig (scripts/setup.sh does), or set "
                        "${variable} to the file")
  endif()
  set(${variable} "${found}" CACHE FILEPATH "The font file of ${pattern}")
endfunction()
