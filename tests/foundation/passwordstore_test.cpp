/*
 * Tests how a remembered login moves between a settings file and a password store. The scrambler
 * tests cover the text form that older settings keep under PASS. The RememberedLogin tests
 * migrate, save or load against an in-memory store, then read the file as raw text to see what
 * stayed on disk; each has its own temporary folder and store, and the configuration is flushed
 * and closed before that reading. The last test runs the real Secret Service store against a bus
 * address that does not exist.
 */
#include "foundation/widgets/PasswordStore.h"
#include "foundation/widgets/PasswordStoreScrambler.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/fileconf.h>
#include <wx/filename.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace
{
// ---------------------------------------------------------------- scrambler

TEST(PasswordScrambler, LengthFollowsThePaddedUtf8Length)
{
    // The rows fit 7 + 32 * ((bytes + 4) / 32 + 1) in whole division: 27 bytes give 7 + 32 = 39,
    // 28 give 7 + 64 = 71 and 60 give 7 + 96 = 103. Bytes are counted in UTF-8, not in letters.
    const struct
    {
        wxString password;
        size_t length;
    } cases[] = {
        {wxString(), 39},
        {wxString(27, 'x'), 39},
        {wxString(28, 'x'), 71},
        {wxString(59, 'x'), 71},
        {wxString(60, 'x'), 103},
        // 13 two-byte letters plus one byte are 27 bytes; one more byte is 28.
        {wxString(13, wxUniChar(0xE9)) + "x", 39},
        {wxString(13, wxUniChar(0xE9)) + "xy", 71},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.password.utf8_string());
        const wxString text = zowx::ScramblePassword(c.password);
        EXPECT_EQ(text.length(), c.length);
        EXPECT_TRUE(text.StartsWith("v2!"));
    }
}

TEST(PasswordScrambler, RoundTripsAndIsDeterministic)
{
    const wxString passwords[] = {
        wxString(),
        "a",
        "correct horse battery staple",
        wxString(28, 'z'),
        wxString(200, '#'),
        wxString::FromUTF8("p\xc3\xa4sswo\xcc\x88rd"),              // ä and a combining diaeresis
        wxString::FromUTF8("\xe3\x83\x91\xe3\x82\xb9\xe3\x83\xaf"),  // three Japanese letters
        wxString::FromUTF8("\xf0\x9f\x98\x80 smile"),                // a letter outside the BMP
        " leading and trailing ",
    };
    for (const wxString& p : passwords) {
        SCOPED_TRACE(p.utf8_string());
        const wxString text = zowx::ScramblePassword(p);
        EXPECT_EQ(zowx::UnscramblePassword(text), p);
        EXPECT_EQ(zowx::ScramblePassword(p), text);
        // An empty text is found in any string, so the search makes sense only for the other rows.
        if (!p.empty()) {
            EXPECT_EQ(text.Find(p), wxNOT_FOUND);
        }
    }
    EXPECT_NE(zowx::ScramblePassword("a"), zowx::ScramblePassword("b"));
}

// Neither v nor x is a hex digit, so a text starting with them is not taken for the older form.
// With "a" in front, the pairs read "a2" and then one starting with "!"; that second pair fails,
// and the whole result is empty, not just the rest.
TEST(PasswordScrambler, TagIsNotComparedButAHexFirstCharacterMeansTheOldForm)
{
    const wxString text = zowx::ScramblePassword("secret");
    EXPECT_EQ(zowx::UnscramblePassword("xyz" + text.Mid(3)), "secret");
    // Read as the older hex form, whose pairs these characters are not.
    EXPECT_EQ(zowx::UnscramblePassword("a" + text.Mid(1)), wxString());
    EXPECT_EQ(zowx::UnscramblePassword("F" + text.Mid(1)), wxString());
}

TEST(PasswordScrambler, OldHexFormPairsDigitsInEitherCaseAndIgnoresAnOddLastDigit)
{
    const wxString lower = zowx::UnscramblePassword("4a6b7c");
    EXPECT_EQ(zowx::UnscramblePassword("4A6B7C"), lower);
    EXPECT_EQ(zowx::UnscramblePassword("4a6b7c9"), lower);
    // Three pairs are three bytes, which decode to at most three letters, fewer if some combine in
    // UTF-8.
    EXPECT_LE(lower.length(), 3u);
    EXPECT_EQ(zowx::UnscramblePassword("4a6b7g"), wxString());  // not a hex pair
}

TEST(PasswordScrambler, ShortOrForeignTextGivesAnEmptyPassword)
{
    const wxString good = zowx::ScramblePassword("secret");
    wxString foreignBody = good;
    // Index 10 lies in the body, which starts at 7; index 4, changed below, lies in the four
    // characters between the tag and the body.
    foreignBody[10] = 'Q';
    wxString foreignSeed = good;
    foreignSeed[4] = '!';
    const wxString cases[] = {
        wxString(), "v", "v2!", good.Left(5), good.Left(6), good.Left(7), foreignBody, foreignSeed,
        "vv2!plain text", wxString::FromUTF8("\xe2\x82\xac\xe2\x82\xac\xe2\x82\xac\xe2\x82\xac\xe2\x82\xac"),
    };
    for (const wxString& c : cases) {
        SCOPED_TRACE(c.utf8_string());
        EXPECT_EQ(zowx::UnscramblePassword(c), wxString());
    }
    // A cut text still decodes without reading past its end.
    EXPECT_EQ(zowx::UnscramblePassword(good.Left(7 + 6)), "secret");
    // Each body character holds one password byte, in order, so three of them give the first three
    // letters.
    EXPECT_EQ(zowx::UnscramblePassword(good.Left(7 + 3)), "sec");
}

// ---------------------------------------------------------------- store layer

class CFakePasswordStore : public zowx::IPasswordStore
{
public:
    using Key = std::pair<wxString, wxString>;
    // Keyed by service and user ID. Tests read it directly; operator[] adds an empty entry for a
    // missing key, so check absence with count or empty.
    std::map<Key, wxString> passwords;
    // When false, all three calls answer kUnavailable and leave the map alone.
    bool available = true;

    zowx::EPasswordStoreResult StorePassword(const wxString& service, const wxString& userId,
                                             const wxString& password) override
    {
        if (!available)
            return zowx::EPasswordStoreResult::kUnavailable;
        passwords[{service, userId}] = password;
        return zowx::EPasswordStoreResult::kOk;
    }
    // Writes password only on kOk; with the other two results the caller's value stays as it was.
    zowx::EPasswordStoreResult LoadPassword(const wxString& service, const wxString& userId,
                                            wxString& password) override
    {
        if (!available)
            return zowx::EPasswordStoreResult::kUnavailable;
        auto it = passwords.find({service, userId});
        if (it == passwords.end())
            return zowx::EPasswordStoreResult::kNotFound;
        password = it->second;
        return zowx::EPasswordStoreResult::kOk;
    }
    zowx::EPasswordStoreResult DeletePassword(const wxString& service, const wxString& userId) override
    {
        if (!available)
            return zowx::EPasswordStoreResult::kUnavailable;
        return passwords.erase({service, userId}) ? zowx::EPasswordStoreResult::kOk
                                                  : zowx::EPasswordStoreResult::kNotFound;
    }
};

const wxString kService = "Pelliq";

// A configuration file in a private temporary folder, opened at the group
// that the login settings use.
class RememberedLogin : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp replaces the X's in place, so this must be a writable array and not a pointer to
        // a literal.
        char pattern[] = "/tmp/qz-pwstore-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
        m_path = m_dir + "/settings.ini";
    }
    void TearDown() override
    {
        // wxFileConfig writes pending changes when destroyed, so it must go first: later it could
        // create the file again, or fail to find its folder.
        m_config.reset();
        wxRemoveFile(m_path);
        wxRmdir(m_dir);
    }

    // Opens the file on first use and again after each Reopen. Don't keep the returned reference
    // across Reopen, FileText or WriteOldSettings, which destroy the object.
    wxFileConfig& Config()
    {
        if (!m_config) {
            m_config = std::make_unique<wxFileConfig>(wxString(), wxString(), m_path, wxString(),
                                                      wxCONFIG_USE_LOCAL_FILE);
            // Relative keys such as ID and PASS now resolve inside this group.
            m_config->SetPath("/Preferences");
        }
        return *m_config;
    }

    // Writes what an older program left: Remember, ID and a scrambled PASS.
    void WriteOldSettings(bool remember, const wxString& id, const wxString& pass)
    {
        Config().Write("Remember", remember);
        Config().Write("ID", id);
        Config().Write("PASS", pass);
        // The code under test then starts from what is on disk, not from values held in memory.
        Reopen();
    }

    // Drops the configuration object so the next use reads the file again.
    void Reopen()
    {
        if (m_config)
            m_config->Flush();
        m_config.reset();
    }

    wxString FileText()
    {
        // Pending changes must reach the disk first, or the text could still show a key that was
        // just deleted. A file that does not open gives an empty text.
        Reopen();
        wxString text;
        wxFFile file(m_path, "r");
        if (file.IsOpened())
            file.ReadAll(&text, wxConvUTF8);
        return text;
    }

    CFakePasswordStore m_store;
    wxString m_dir;
    wxString m_path;
    std::unique_ptr<wxFileConfig> m_config;
};

TEST_F(RememberedLogin, MigrationMovesAnOldPasswordIntoTheKeyringAndOutOfTheFile)
{
    const wxString password = wxString::FromUTF8("s\xc3\xa9same");
    WriteOldSettings(true, "alice", zowx::ScramblePassword(password));

    wxString recovered;
    EXPECT_EQ(zowx::MigrateScrambledPassword(Config(), m_store, kService, recovered), zowx::EPasswordStoreResult::kOk);
    EXPECT_EQ(recovered, password);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ((m_store.passwords[{kService, "alice"}]), password);

    const wxString text = FileText();
    EXPECT_EQ(text.Find("PASS"), wxNOT_FOUND);
    EXPECT_NE(text.Find("ID=alice"), wxNOT_FOUND);
}

TEST_F(RememberedLogin, MigrationWithoutKeyringStillRemovesThePasswordFromTheFile)
{
    WriteOldSettings(true, "alice", zowx::ScramblePassword("hunter2"));
    m_store.available = false;

    wxString recovered;
    EXPECT_EQ(zowx::MigrateScrambledPassword(Config(), m_store, kService, recovered),
              zowx::EPasswordStoreResult::kUnavailable);
    EXPECT_EQ(recovered, "hunter2");  // usable for this run
    EXPECT_EQ(FileText().Find("PASS"), wxNOT_FOUND);
}

TEST_F(RememberedLogin, MigrationOfNothingUsableStoresNothing)
{
    // The cases share one file and one store, so an entry stored by mistake would fail the
    // following cases too.
    const struct
    {
        bool remember;
        wxString id;
        wxString pass;
    } cases[] = {
        {false, "alice", zowx::ScramblePassword("hunter2")},  // the user no longer wants it kept
        {true, "", zowx::ScramblePassword("hunter2")},        // no ID to file it under
        {true, "alice", "v2!garbage"},                        // foreign text
        {true, "alice", ""},                                  // written empty by an older save
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pass.utf8_string());
        WriteOldSettings(c.remember, c.id, c.pass);
        // The leftover value shows that the call clears its output when remembering is off.
        wxString recovered = "stale";
        EXPECT_EQ(zowx::MigrateScrambledPassword(Config(), m_store, kService, recovered),
                  zowx::EPasswordStoreResult::kNotFound);
        EXPECT_TRUE(m_store.passwords.empty());
        EXPECT_EQ(FileText().Find("PASS"), wxNOT_FOUND);
        if (!c.remember) {
            EXPECT_EQ(recovered, wxString());
        }
    }
    // The last case removed PASS, so this call finds no such key at all, where that case found an
    // empty one.
    wxString recovered;
    EXPECT_EQ(zowx::MigrateScrambledPassword(Config(), m_store, kService, recovered),
              zowx::EPasswordStoreResult::kNotFound);
}

TEST_F(RememberedLogin, SaveKeepsThePasswordInTheKeyringOnly)
{
    EXPECT_EQ(zowx::SaveRememberedLogin(Config(), m_store, kService, {"alice", "hunter2", true}),
              zowx::EPasswordStoreResult::kOk);
    EXPECT_EQ((m_store.passwords[{kService, "alice"}]), "hunter2");
    const wxString text = FileText();
    EXPECT_EQ(text.Find("hunter2"), wxNOT_FOUND);
    EXPECT_EQ(text.Find("PASS"), wxNOT_FOUND);

    const zowx::SRememberedLogin loaded = zowx::LoadRememberedLogin(Config(), m_store, kService);
    EXPECT_TRUE(loaded.remember);
    EXPECT_EQ(loaded.id, "alice");
    EXPECT_EQ(loaded.password, "hunter2");
}

TEST_F(RememberedLogin, SaveWithoutKeyringKeepsOnlyTheIdAndSaysSo)
{
    m_store.available = false;
    EXPECT_EQ(zowx::SaveRememberedLogin(Config(), m_store, kService, {"alice", "hunter2", true}),
              zowx::EPasswordStoreResult::kUnavailable);
    EXPECT_FALSE(zowx::kPasswordNotRememberedNotice.empty());
    EXPECT_EQ(FileText().Find("hunter2"), wxNOT_FOUND);

    // The ID comes back from the file, while the password stays empty because the store cannot be
    // reached.
    const zowx::SRememberedLogin loaded = zowx::LoadRememberedLogin(Config(), m_store, kService);
    EXPECT_EQ(loaded.id, "alice");
    EXPECT_EQ(loaded.password, wxString());
}

TEST_F(RememberedLogin, ForgettingOrChangingTheIdDeletesTheOldPassword)
{
    ASSERT_EQ(zowx::SaveRememberedLogin(Config(), m_store, kService, {"alice", "one", true}),
              zowx::EPasswordStoreResult::kOk);
    // The arguments name only bob, so the ID whose entry must go has to come from what the first
    // save left behind.
    ASSERT_EQ(zowx::SaveRememberedLogin(Config(), m_store, kService, {"bob", "two", true}),
              zowx::EPasswordStoreResult::kOk);
    EXPECT_EQ(m_store.passwords.count({kService, "alice"}), 0u);
    EXPECT_EQ((m_store.passwords[{kService, "bob"}]), "two");

    ASSERT_EQ(zowx::SaveRememberedLogin(Config(), m_store, kService, {"bob", "two", false}),
              zowx::EPasswordStoreResult::kOk);
    // Turning remember off removes bob's entry as well, and the load below finds no ID either.
    EXPECT_TRUE(m_store.passwords.empty());
    const zowx::SRememberedLogin loaded = zowx::LoadRememberedLogin(Config(), m_store, kService);
    EXPECT_FALSE(loaded.remember);
    EXPECT_EQ(loaded.id, wxString());
    EXPECT_EQ(loaded.password, wxString());
}

TEST_F(RememberedLogin, LoadMigratesAnOldPassword)
{
    WriteOldSettings(true, "alice", zowx::ScramblePassword("hunter2"));
    // Loading migrates by itself: with no separate call, the password is returned, put into the
    // store and taken out of the file.
    const zowx::SRememberedLogin loaded = zowx::LoadRememberedLogin(Config(), m_store, kService);
    EXPECT_EQ(loaded.id, "alice");
    EXPECT_EQ(loaded.password, "hunter2");
    EXPECT_EQ((m_store.passwords[{kService, "alice"}]), "hunter2");
    EXPECT_EQ(FileText().Find("PASS"), wxNOT_FOUND);
}

// The real Secret Service back end answers "unavailable", without hanging
// or prompting, when the session bus cannot be reached.
TEST(SecretServicePasswordStore, NoSessionBusMeansUnavailable)
{
    // The 1 replaces an inherited address. The setting lasts for the rest of the process, so a
    // later test that uses the session bus would see it too.
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/qz-no-bus", 1);
    std::unique_ptr<zowx::IPasswordStore> store = zowx::CreateSecretServicePasswordStore();
    wxString password = "untouched";
    EXPECT_EQ(store->StorePassword(kService, "alice", "hunter2"), zowx::EPasswordStoreResult::kUnavailable);
    EXPECT_EQ(store->LoadPassword(kService, "alice", password), zowx::EPasswordStoreResult::kUnavailable);
    // A failed load must leave the caller's text alone, as the fake store does.
    EXPECT_EQ(password, "untouched");
    EXPECT_EQ(store->DeletePassword(kService, "alice"), zowx::EPasswordStoreResult::kUnavailable);
}
}  // namespace
