#pragma once
// Message digests for names derived from content (cache file names and the like).
#include <string>
#include <string_view>

namespace Toolkit {

class Hash {
public:
    // The MD5 digest of the bytes as 32 lowercase hex digits.
    static std::string Md5Hex(std::string_view data);
};

}  // namespace Toolkit
