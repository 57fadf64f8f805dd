#pragma once

#include <map>
#include <string>

// Where the member's saved password is kept, away from the profile file.
// The desktop keyring on platforms that have one; FilePasswordStore otherwise.
class IPasswordStore {
public:
    virtual ~IPasswordStore() = default;
    // Keeps `secret` under `key`, replacing what was kept there.
    virtual bool Store(const std::string& key, const std::string& secret) = 0;
    // The secret kept under `key`; false (and `secret` emptied) when none is.
    virtual bool Lookup(const std::string& key, std::string& secret) = 0;
    // True when nothing is kept under `key` afterwards.
    virtual bool Erase(const std::string& key) = 0;
    // Whether a password stored now is kept where only the member can get it
    // back (a keyring); false where it would lie in a file any of the
    // member's programs could read back, so the profile keeps none.
    virtual bool KeepsSecrets() const { return true; }
};

// Secrets in one file readable by the user alone (mode 0600, rewritten whole
// through a temporary file). It protects against other users of the machine,
// not against the user's own programs. Keys and secrets are stored Base64
// encoded, one pair a line; the file is removed when the last secret goes.
class FilePasswordStore : public IPasswordStore {
public:
    explicit FilePasswordStore(std::string path) : m_path(std::move(path)) { }

    bool Store(const std::string& key, const std::string& secret) override;
    bool Lookup(const std::string& key, std::string& secret) override;
    bool Erase(const std::string& key) override;

    const std::string& Path() const { return m_path; }
    // Every key with its secret; false when the file exists but cannot be
    // read.
    bool All(std::map<std::string, std::string>& secrets) const { return ReadAll(secrets); }

private:
    // False when the file exists but cannot be read.
    bool ReadAll(std::map<std::string, std::string>& secrets) const;
    bool WriteAll(const std::map<std::string, std::string>& secrets) const;

    std::string m_path;
};

// The store the profile uses; none (the default) makes each profile keep its
// password in a FilePasswordStore beside its file. The platform layer installs
// the keyring store at start-up; the store must outlive its use.
IPasswordStore* GetPasswordStore();
void SetPasswordStore(IPasswordStore* store);
