# Warnings are errors on every target of ours; call this for each one.
function(velmora_set_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror)
endfunction()
