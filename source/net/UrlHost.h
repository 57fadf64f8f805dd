#pragma once

#include <string>

// Hosts as curl sees them. Every comparison of hosts (pins, redirects, the
// envelope's transport gate) goes through one form, so that spellings curl
// treats as the same host ("Example.COM.", an IDNA name, user information
// before the host) cannot pass as another.

// The host curl connects to for `url`: lower case, an IDNA name as punycode,
// trailing dots removed, an IPv6 address in brackets. Empty when curl cannot
// parse the URL or it names no host.
std::string CanonicalUrlHost(const std::string& url);
// The scheme of `url` in lower case, as curl reads it; empty when it does not
// parse.
std::string UrlScheme(const std::string& url);
// A bare host name (as a setting gives it) in the same form; empty when it
// is no host.
std::string CanonicalHostName(const std::string& host);
// Whether a canonical host is this machine: 127.0.0.0/8, [::1] or localhost.
bool IsLoopbackHost(const std::string& canonicalHost);
