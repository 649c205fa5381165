#pragma once
// What an ad load asks the network for: targeting keywords and string extras
// (the non-personalised flag "npa" among them).
#include <map>
#include <string>
#include <vector>

namespace patrol {

struct AdRequest {
    std::vector<std::string> keywords;
    std::map<std::string, std::string> extras;

    AdRequest& AddKeyword(std::string keyword)
    {
        keywords.push_back(std::move(keyword));
        return *this;
    }
    AdRequest& AddExtra(std::string key, std::string value)
    {
        extras[std::move(key)] = std::move(value);
        return *this;
    }
};

} // namespace patrol
