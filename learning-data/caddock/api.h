// Export macro of caddock: only what it marks leaves the library.
#pragma once
#define CADDOCK_API __attribute__((visibility("default")))
