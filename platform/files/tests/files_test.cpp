#include "platform/files/files.h"

#include <gtest/gtest.h>
