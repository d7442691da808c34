# Warnings as errors for our own code only; third-party code keeps its own flags.
function(murik_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Werror)
endfunction()
