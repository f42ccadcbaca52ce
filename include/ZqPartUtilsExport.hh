#ifndef ZQ_PARTUTILS_EXPORT_HH
#define ZQ_PARTUTILS_EXPORT_HH

/// Marks the classes and constants that libZqpartutils exports; it is built
/// with hidden visibility.
#if defined(__GNUC__) || defined(__clang__)
#define ZQPARTUTILS_API __attribute__((visibility("default")))
#else
#define ZQPARTUTILS_API
#endif

#endif
