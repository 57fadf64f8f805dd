#include "platform/linux/SecretPasswordStore.h"

#include <libsecret/secret.h>

#include <cstdlib>
#include <map>
#include <dlfcn.h>
#include <sys/stat.h>
#include <type_traits>

namespace {

// libsecret, and GLib and GIO under it, are loaded when a Secret Service is
// first asked, not with the program: loading them delayed its start by a few
// milliseconds. Null when the library cannot be loaded: the password then
// goes to the file.
struct SecretLibrary {
    decltype(&secret_password_lookup_sync) lookup { nullptr };
    decltype(&secret_password_store_sync) store { nullptr };
    decltype(&secret_password_clear_sync) clear { nullptr };
    decltype(&secret_password_free) freePassword { nullptr };
    decltype(&g_error_free) freeError { nullptr };
};

const SecretLibrary* Secret()
{
    static const SecretLibrary* const library = []() -> const SecretLibrary* {
        void* handle = dlopen("libsecret-1.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!handle)
            return nullptr;
        static SecretLibrary loaded;
        auto find = [handle](auto& function, const char* name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(handle, name));
            return function != nullptr;
        };
        const bool complete = find(loaded.lookup, "secret_password_lookup_sync") &&
                              find(loaded.store, "secret_password_store_sync") &&
                              find(loaded.clear, "secret_password_clear_sync") &&
                              find(loaded.freePassword, "secret_password_free") &&
                              find(loaded.freeError, "g_error_free");
        return complete ? &loaded : nullptr;
    }();
    return library;
}

const SecretSchema* Schema()
{
    static const SecretSchema schema = {
        "StockClient.MemberPassword",
        SECRET_SCHEMA_NONE,
        {
            { "profile", SECRET_SCHEMA_ATTRIBUTE_STRING },
            { nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING },
        },
        0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    };
    return &schema;
}

// Only a bus that is already there: with none, GLib would try to launch one.
bool SessionBusPresent()
{
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address && *address)
        return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat st {};
    return runtime && *runtime && stat((std::string(runtime) + "/bus").c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

// Errors are dropped unread: their messages may name the item looked up.
bool Failed(GError* error)
{
    if (!error)
        return false;
    Secret()->freeError(error);
    return true;
}

} // namespace

void LoadSecretLibrary()
{
    Secret();
}

SecretPasswordStore::SecretPasswordStore(std::string oldFile) : m_file(std::move(oldFile))
{
}

void SecretPasswordStore::FindKeyring() const
{
    if (m_asked)
        return;
    m_asked = true;
    if (!SessionBusPresent() || !Secret())
        return;
    // A lookup that nothing matches tells whether a Secret Service answers.
    GError* error = nullptr;
    gchar* found = Secret()->lookup(Schema(), nullptr, &error, "profile", "", nullptr);
    if (found)
        Secret()->freePassword(found);
    m_keyring = !Failed(error);
    // Secrets an earlier version left in the file move into the keyring; the
    // file goes with the last of them.
    std::map<std::string, std::string> left;
    if (m_keyring && m_file.All(left)) {
        for (const auto& [key, secret] : left)
            PutInKeyring(key, secret);
    }
}

bool SecretPasswordStore::UsesKeyring() const
{
    FindKeyring();
    return m_keyring;
}

bool SecretPasswordStore::PutInKeyring(const std::string& key, const std::string& secret) const
{
    GError* error = nullptr;
    gboolean stored = Secret()->store(Schema(), SECRET_COLLECTION_DEFAULT, "Stock client member password",
                                      secret.c_str(), nullptr, &error, "profile", key.c_str(), nullptr);
    if (Failed(error) || !stored)
        return false;
    m_file.Erase(key); // no copy left behind from an earlier version
    return true;
}

bool SecretPasswordStore::Store(const std::string& key, const std::string& secret)
{
    return UsesKeyring() && PutInKeyring(key, secret);
}

bool SecretPasswordStore::Lookup(const std::string& key, std::string& secret)
{
    secret.clear();
    if (UsesKeyring()) {
        GError* error = nullptr;
        gchar* found = Secret()->lookup(Schema(), nullptr, &error, "profile", key.c_str(), nullptr);
        bool failed = Failed(error);
        if (found) {
            secret = found;
            Secret()->freePassword(found);
            return true;
        }
        (void)failed; // not there or not reachable: the file may hold it
    }
    return m_file.Lookup(key, secret);
}

bool SecretPasswordStore::Erase(const std::string& key)
{
    bool cleared = true;
    if (UsesKeyring()) {
        GError* error = nullptr;
        Secret()->clear(Schema(), nullptr, &error, "profile", key.c_str(), nullptr);
        cleared = !Failed(error);
    }
    return m_file.Erase(key) && cleared;
}
