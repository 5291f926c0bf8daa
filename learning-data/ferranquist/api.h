// Export macro of the ferranquist library: only what it marks leaves the library.
#pragma once
#define FERRANQUIST_API __attribute__((visibility("default")))
