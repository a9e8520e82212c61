/*
 * Keeps a login's ID and "Remember" flag in the configuration and its password in the desktop
 * keyring through libsecret. Loading first migrates any scrambled password found under "PASS",
 * then reads the flag and ID, and asks the keyring when migration recovered no password. Saving
 * writes the configuration before it touches the keyring, and also drops the password of an ID
 * that is no longer remembered. The configuration functions reach the keyring through the store
 * interface and read keys at the configuration's current path.
 */
#include "foundation/widgets/PasswordStore.h"

#include "foundation/widgets/PasswordStoreScrambler.h"

#include <wx/confbase.h>

#include <libsecret/secret.h>

namespace zowx
{
const wxString kPasswordNotRememberedNotice(
    L"No keyring is available to keep the password.\nOnly the ID is remembered; "
    L"the password will be asked for again.");

namespace
{
const wxString kRememberKey(L"Remember");
const wxString kIdKey(L"ID");
const wxString kScrambledPasswordKey(L"PASS");

const SecretSchema* LoginSchema()
{
    // Built once on first use and kept for the whole run, so the returned pointer stays valid. The
    // schema name and both attribute names take part in every lookup: changing one makes passwords
    // already stored unfindable.
    static const SecretSchema schema = [] {
        // Zeroing the struct also ends the attribute list, since libsecret stops at the first
        // attribute without a name.
        SecretSchema s{};
        s.name = "com.harvellon.Quorvex3.Login";
        s.flags = SECRET_SCHEMA_NONE;
        s.attributes[0].name = "service";
        s.attributes[0].type = SECRET_SCHEMA_ATTRIBUTE_STRING;
        s.attributes[1].name = "user";
        s.attributes[1].type = SECRET_SCHEMA_ATTRIBUTE_STRING;
        return s;
    }();
    return &schema;
}

class CSecretServicePasswordStore : public IPasswordStore
{
public:
    EPasswordStoreResult StorePassword(const wxString& service, const wxString& userId,
                                       const wxString& password) override
    {
        const wxString label = L"Quorvex3: " + service + L" (" + userId + L")";
        GError* error = nullptr;
        // The attributes are variadic name and value pairs closed by nullptr. The casts are needed
        // because a buffer object cannot pass through variadic arguments; the temporary buffers
        // live until the call returns.
        const gboolean ok = secret_password_store_sync(
            LoginSchema(), SECRET_COLLECTION_DEFAULT, label.utf8_str(), password.utf8_str(), nullptr, &error,
            "service", static_cast<const char*>(service.utf8_str()), "user",
            static_cast<const char*>(userId.utf8_str()), nullptr);
        return Finish(error, ok ? EPasswordStoreResult::kOk : EPasswordStoreResult::kUnavailable);
    }

    EPasswordStoreResult LoadPassword(const wxString& service, const wxString& userId, wxString& password) override
    {
        GError* error = nullptr;
        gchar* found = secret_password_lookup_sync(LoginSchema(), nullptr, &error, "service",
                                                   static_cast<const char*>(service.utf8_str()), "user",
                                                   static_cast<const char*>(userId.utf8_str()), nullptr);
        // A null result has two meanings: with an error set Finish turns it into kUnavailable,
        // without one the password does not exist.
        if (!found)
            return Finish(error, EPasswordStoreResult::kNotFound);
        password = wxString::FromUTF8(found);
        secret_password_free(found);  // wipes the copy
        return Finish(error, EPasswordStoreResult::kOk);
    }

    EPasswordStoreResult DeletePassword(const wxString& service, const wxString& userId) override
    {
        GError* error = nullptr;
        const gboolean removed = secret_password_clear_sync(LoginSchema(), nullptr, &error, "service",
                                                            static_cast<const char*>(service.utf8_str()), "user",
                                                            static_cast<const char*>(userId.utf8_str()), nullptr);
        return Finish(error, removed ? EPasswordStoreResult::kOk : EPasswordStoreResult::kNotFound);
    }

private:
    // Any error means that the keyring did not answer the request.
    static EPasswordStoreResult Finish(GError* error, EPasswordStoreResult result)
    {
        if (!error)
            return result;
        g_error_free(error);
        return EPasswordStoreResult::kUnavailable;
    }
};
}  // namespace

std::unique_ptr<IPasswordStore> CreateSecretServicePasswordStore()
{
    return std::make_unique<CSecretServicePasswordStore>();
}

EPasswordStoreResult MigrateScrambledPassword(wxConfigBase& config, IPasswordStore& store,
                                              const wxString& service, wxString& password)
{
    password.clear();
    if (!config.HasEntry(kScrambledPasswordKey))
        return EPasswordStoreResult::kNotFound;
    const wxString scrambled = config.Read(kScrambledPasswordKey, wxString());
    const bool remember = config.ReadBool(kRememberKey, true);
    const wxString id = config.Read(kIdKey, wxString());

    // Stays kNotFound when the ID is empty, though password may then still hold the recovered
    // text.
    EPasswordStoreResult result = EPasswordStoreResult::kNotFound;
    if (remember && !scrambled.empty()) {
        password = UnscramblePassword(scrambled);
        if (!password.empty() && !id.empty())
            result = store.StorePassword(service, id, password);
    }
    // The false keeps the configuration group even when this was its last entry.
    config.DeleteEntry(kScrambledPasswordKey, false);
    config.Flush();
    return result;
}

SRememberedLogin LoadRememberedLogin(wxConfigBase& config, IPasswordStore& store, const wxString& service)
{
    SRememberedLogin login;
    wxString migrated;
    // Must run before the keyring lookup, so that a password just moved is used directly, even
    // when no keyring took it.
    MigrateScrambledPassword(config, store, service, migrated);
    login.remember = config.ReadBool(kRememberKey, true);
    if (!login.remember)
        return login;
    login.id = config.Read(kIdKey, wxString());
    if (!migrated.empty())
        login.password = migrated;
    else if (!login.id.empty())
        store.LoadPassword(service, login.id, login.password);
    return login;
}

EPasswordStoreResult SaveRememberedLogin(wxConfigBase& config, IPasswordStore& store, const wxString& service,
                                         const SRememberedLogin& login)
{
    // Read before the new ID is written over it, as the cleanup below needs the old one.
    const wxString previousId = config.Read(kIdKey, wxString());
    const wxString id = login.remember ? login.id : wxString();
    config.Write(kRememberKey, login.remember);
    config.Write(kIdKey, id);
    if (config.HasEntry(kScrambledPasswordKey))
        config.DeleteEntry(kScrambledPasswordKey, false);
    config.Flush();

    // Going from "a" to "b" deletes the password of "a". With remember off id is empty, so the
    // previous ID's password is deleted here too.
    if (!previousId.empty() && previousId != id)
        store.DeletePassword(service, previousId);

    if (id.empty())
        return EPasswordStoreResult::kOk;
    if (login.password.empty()) {
        // Nothing to keep; an old password of this ID must not come back.
        store.DeletePassword(service, id);
        return EPasswordStoreResult::kOk;
    }
    return store.StorePassword(service, id, login.password);
}
}  // namespace zowx
