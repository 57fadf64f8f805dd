#pragma once

#include "engine/settings/PasswordStore.h"

#include <string>

// The member's password in the desktop keyring (a Secret Service on the
// session bus, through libsecret). Where no Secret Service answers, or the
// keyring refuses a request (locked, dismissed prompt), the secret goes to a
// FilePasswordStore readable only by the user instead.
class SecretPasswordStore : public IPasswordStore {
public:
    explicit SecretPasswordStore(std::string fallbackPath);

    bool Store(const std::string& key, const std::string& secret) override;
    bool Lookup(const std::string& key, std::string& secret) override;
    bool Erase(const std::string& key) override;

    // True when a Secret Service answered at construction.
    bool UsesKeyring() const { return m_keyring; }

private:
    bool m_keyring { false };
    FilePasswordStore m_file;
};

// Loads libsecret (and GLib under it) unless it is loaded or failed to load
// already. Any thread: a store made meanwhile waits for the load.
void LoadSecretLibrary();
