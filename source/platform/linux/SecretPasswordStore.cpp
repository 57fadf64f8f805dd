#include "platform/linux/SecretPasswordStore.h"

#include <libsecret/secret.h>

#include <cstdlib>
#include <sys/stat.h>

namespace {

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
    g_error_free(error);
    return true;
}

} // namespace

SecretPasswordStore::SecretPasswordStore(std::string fallbackPath) : m_file(std::move(fallbackPath))
{
    if (!SessionBusPresent())
        return;
    // A lookup that nothing matches tells whether a Secret Service answers.
    GError* error = nullptr;
    gchar* found = secret_password_lookup_sync(Schema(), nullptr, &error, "profile", "", nullptr);
    if (found)
        secret_password_free(found);
    m_keyring = !Failed(error);
}

bool SecretPasswordStore::Store(const std::string& key, const std::string& secret)
{
    if (m_keyring) {
        GError* error = nullptr;
        gboolean stored = secret_password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, "Stock client member password",
                                                     secret.c_str(), nullptr, &error, "profile", key.c_str(), nullptr);
        if (!Failed(error) && stored) {
            m_file.Erase(key); // no copy left behind from an earlier fallback
            return true;
        }
    }
    return m_file.Store(key, secret);
}

bool SecretPasswordStore::Lookup(const std::string& key, std::string& secret)
{
    secret.clear();
    if (m_keyring) {
        GError* error = nullptr;
        gchar* found = secret_password_lookup_sync(Schema(), nullptr, &error, "profile", key.c_str(), nullptr);
        bool failed = Failed(error);
        if (found) {
            secret = found;
            secret_password_free(found);
            return true;
        }
        (void)failed; // not there or not reachable: the file may hold it
    }
    return m_file.Lookup(key, secret);
}

bool SecretPasswordStore::Erase(const std::string& key)
{
    bool cleared = true;
    if (m_keyring) {
        GError* error = nullptr;
        secret_password_clear_sync(Schema(), nullptr, &error, "profile", key.c_str(), nullptr);
        cleared = !Failed(error);
    }
    return m_file.Erase(key) && cleared;
}
