#ifndef ZQ_PARTUTILS_EXPORT_HH
#define ZQ_PARTUTILS_EXPORT_HH

// libZqpartutils is built with hidden visibility; this macro marks the classes
// and constants that it exports.
#if defined(__GNUC__) || defined(__clang__)
#define ZQPARTUTILS_API __attribute__((visibility("default")))
#else
#define ZQPARTUTILS_API
#endif

#endif
