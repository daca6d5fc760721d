if(TESSARIN_SANITIZE)
    add_compile_options(-fsanitize=${TESSARIN_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
    add_link_options(-fsanitize=${TESSARIN_SANITIZE})
endif()
