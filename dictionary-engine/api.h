// Export macro of ombrel: only what it marks leaves the library.
#pragma once
#define OMBREL_API __attribute__((visibility("default")))
