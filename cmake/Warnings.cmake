# Applied to every target of the project through tessarin_warnings.
add_library(tessarin_warnings INTERFACE)
target_compile_options(tessarin_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion
    -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Woverloaded-virtual
    -Wimplicit-fallthrough -Wformat=2)
if(TESSARIN_WERROR)
    target_compile_options(tessarin_warnings INTERFACE -Werror)
    if(TESSARIN_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        # With the sanitizers' checks inlined, GCC 12 reports these two inside libstdc++
        # (std::function, std::vector::resize) where nothing is wrong; they are still printed.
        target_compile_options(tessarin_warnings INTERFACE
            -Wno-error=maybe-uninitialized -Wno-error=stringop-overflow)
    endif()
endif()
