#ifndef ZQ_TOOLKIT_EXPORT_HH
#define ZQ_TOOLKIT_EXPORT_HH

/// Marks what the toolkit library exports; it is built with hidden
/// visibility.
#if defined(__GNUC__) || defined(__clang__)
#define ZQTOOLKIT_API __attribute__((visibility("default")))
#else
#define ZQTOOLKIT_API
#endif

#endif
