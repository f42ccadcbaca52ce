#ifndef ZQ_TOOLKIT_EXPORT_HH
#define ZQ_TOOLKIT_EXPORT_HH

// The toolkit library is built with hidden visibility; this macro marks what
// it exports.
#if defined(__GNUC__) || defined(__clang__)
#define ZQTOOLKIT_API __attribute__((visibility("default")))
#else
#define ZQTOOLKIT_API
#endif

#endif
