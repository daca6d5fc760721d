# Applied to every target of the project through tessarin_warnings.
add_library(tessarin_warnings INTERFACE)
target_compile_options(tessarin_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion
    -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Woverloaded-virtual
    -Wimplicit-fallthrough -Wformat=2)
if(TESSARIN_WERROR)
    target_compile_options(tessarin_warnings INTERFACE -Werror)
endif()
