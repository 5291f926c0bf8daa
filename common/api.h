// Export macro of brambix: only what it marks leaves the library.
#pragma once
#define BRAMBIX_API __attribute__((visibility("default")))
