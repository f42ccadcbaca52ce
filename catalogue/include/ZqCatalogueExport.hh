#ifndef ZQ_CATALOGUE_EXPORT_HH
#define ZQ_CATALOGUE_EXPORT_HH

/// Marks what the catalogue library exports; it is built with hidden
/// visibility.
#if defined(__GNUC__) || defined(__clang__)
#define ZQCATALOGUE_API __attribute__((visibility("default")))
#else
#define ZQCATALOGUE_API
#endif

#endif
