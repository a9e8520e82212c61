# qz_warnings(target): the project's warning set for our own code; with
# QZ_WERROR (on in CI) a warning stops the build.
option(QZ_WERROR "Treat warnings in our own code as errors" OFF)

function(qz_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(QZ_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
