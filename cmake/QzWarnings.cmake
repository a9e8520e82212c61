# qz_warnings(target): the project's warning set for our own code.
function(qz_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()
