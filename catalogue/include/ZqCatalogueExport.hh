#ifndef ZQ_CATALOGUE_EXPORT_HH
#define ZQ_CATALOGUE_EXPORT_HH

// The catalogue library is built with hidden visibility; this macro marks what
// it exports.
#if defined(__GNUC__) || defined(__clang__)
#define ZQCATALOGUE_API __attribute__((visibility("default")))
#else
#define ZQCATALOGUE_API
#endif

#endif
