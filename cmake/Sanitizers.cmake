if(TESSARIN_SANITIZE)
    add_compile_options(-fsanitize=${TESSARIN_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
    add_link_options(-fsanitize=${TESSARIN_SANITIZE})
endif()
if(TESSARIN_SANITIZE)
    # Functions cloned per processor are chosen by resolvers that run before a sanitizer's
    # runtime is ready; sanitized builds keep one version.
    add_compile_definitions(TESSARIN_SANITIZED=1)
endif()
