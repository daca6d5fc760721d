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
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
        # At -O3 GCC 12 sees overlapping copies in std::u16string's operator+ that cannot
        # happen (its bug 105329); still printed.
        target_compile_options(tessarin_warnings INTERFACE -Wno-error=restrict)
    endif()
endif()
