// The program's entry: the messages locale is fixed for the web view before
// the toolkit starts, then the application runs.
#include "app/ZoFlashApp.h"

#include <clocale>
#include <cstdlib>
#include <cstring>

wxIMPLEMENT_APP_NO_MAIN(CZoFlashApp);

namespace {

bool IsPlainLocale(const char* name)
{
    return !name || std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0;
}

// WebKit hands the messages locale to the player as its language; "C" or
// "POSIX" is no language tag, and the player then does not start. Only the
// messages category changes: numbers stay as they were.
void FixMessagesLocale()
{
    const char* all = std::getenv("LC_ALL");
    if (all && *all && IsPlainLocale(all)) {
        // LC_ALL would hide LC_MESSAGES: the same plain locale through LANG.
        setenv("LANG", all, 1);
        unsetenv("LC_ALL");
    }
    if (IsPlainLocale(std::setlocale(LC_MESSAGES, "")))
        setenv("LC_MESSAGES", "en_US.UTF-8", 1);
}

} // namespace

int main(int argc, char** argv)
{
    FixMessagesLocale();
    return wxEntry(argc, argv);
}
