# Outside libraries that several folders use, looked up once for the whole tree (include it where needed).
include_guard(GLOBAL)

# zint draws barcodes: the device engine and the report engine link it, the bank tests draw with it.
find_library(KIVO_ZINT_LIBRARY zint REQUIRED)
find_path(KIVO_ZINT_INCLUDE_DIR zint.h REQUIRED)
add_library(Zint::Zint UNKNOWN IMPORTED GLOBAL)
set_target_properties(Zint::Zint PROPERTIES IMPORTED_LOCATION ${KIVO_ZINT_LIBRARY}
                      INTERFACE_INCLUDE_DIRECTORIES ${KIVO_ZINT_INCLUDE_DIR})
