#pragma once

#include "net/HTTPConnection.h"
#include "net/HTTPRequest.h"

#include <string>
#include <vector>

// A connection that takes every request and answers none: the tests see
// which addresses a screen asked for.
class UrlRecorder : public HTTPConnection {
public:
    bool Start(HTTPRequest* request) override
    {
        urls.push_back(request->url);
        return true;
    }
    // How many requests asked for an address holding `part`.
    size_t Count(const std::string& part) const
    {
        size_t n = 0;
        for (const std::string& url : urls)
            if (url.find(part) != std::string::npos)
                ++n;
        return n;
    }
    bool Asked(const std::string& part) const { return Count(part) > 0; }
    std::vector<std::string> urls;
};
