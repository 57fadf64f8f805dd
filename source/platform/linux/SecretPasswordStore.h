#pragma once

#include "engine/settings/PasswordStore.h"

#include <string>

// The member's password in the desktop keyring (a Secret Service on the
// session bus, through libsecret). Where no Secret Service answers, no
// password is kept: a file would hold it where any of the member's programs
// could read it back. A file earlier versions kept (`oldFile`) is still read
// there, and moved into the keyring, the file removed, once one answers.
class SecretPasswordStore : public IPasswordStore {
public:
    explicit SecretPasswordStore(std::string oldFile);

    // False, keeping nothing, without a keyring or when it refuses (locked,
    // dismissed prompt).
    bool Store(const std::string& key, const std::string& secret) override;
    bool Lookup(const std::string& key, std::string& secret) override;
    bool Erase(const std::string& key) override;
    bool KeepsSecrets() const override { return m_keyring; }

    // True when a Secret Service answered at construction.
    bool UsesKeyring() const { return m_keyring; }

private:
    bool m_keyring { false };
    FilePasswordStore m_file;
};

// Loads libsecret (and GLib under it) unless it is loaded or failed to load
// already. Any thread: a store made meanwhile waits for the load.
void LoadSecretLibrary();
