# SPDX-License-Identifier: MIT
# Sanitizer builds apply to every target, so libraries and tests are instrumented alike.
if(PLOKS_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
