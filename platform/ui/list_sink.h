// Where a library puts the entries it would have added to a list box: the
// program forwards them to its list widget; VectorListSink keeps them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/api.h"

namespace platform {

class PLATFORM_API ListSink {
public:
    virtual ~ListSink();
    // Appends one entry (GBK) at the end of the list.
    virtual void add(std::string_view gbk) = 0;
};

class VectorListSink final : public ListSink {
public:
    void add(std::string_view gbk) override { items.emplace_back(gbk); }
    std::vector<std::string> items;
};

}  // namespace platform
