#pragma once

#include "engine/settings/PasswordStore.h"

#include <string>

// The member's password in the desktop keyring (a Secret Service on the
// session bus, through libsecret). Where no Secret Service answers, no
// password is kept: a file would hold it where any of the member's programs
// could read it back. A file earlier versions kept (`oldFile`) is still read
// there, and moved into the keyring, the file removed, once one answers.
// The Secret Service is first asked when the store is first used, not when it
// is made: the program makes its store before the first frame, and loading
// libsecret and asking the bus there held that frame back by some 4 ms on
// one core, while the store is needed only once a profile is read or saved.
// Main thread only (the program's profile and sign-in screen use it).
class SecretPasswordStore : public IPasswordStore {
public:
    explicit SecretPasswordStore(std::string oldFile);

    // False, keeping nothing, without a keyring or when it refuses (locked,
    // dismissed prompt).
    bool Store(const std::string& key, const std::string& secret) override;
    bool Lookup(const std::string& key, std::string& secret) override;
    bool Erase(const std::string& key) override;
    bool KeepsSecrets() const override { return UsesKeyring(); }

    // True when a Secret Service answered when the store was first used.
    bool UsesKeyring() const;

private:
    // Asks the Secret Service once, and moves an earlier version's secrets
    // into it when it answers.
    void FindKeyring() const;
    bool PutInKeyring(const std::string& key, const std::string& secret) const;

    mutable bool m_asked { false };
    mutable bool m_keyring { false };
    mutable FilePasswordStore m_file;
};

// Loads libsecret (and GLib under it) unless it is loaded or failed to load
// already. Any thread: a store made meanwhile waits for the load.
void LoadSecretLibrary();
