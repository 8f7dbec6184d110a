#include "engine/LinkOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <thread>

#include "engine/AppPaths.h"
#include "engine/BrowserPage.h"
#include "engine/Log.h"

extern char** environ;

namespace {

constexpr const char* kOpener = "xdg-open";
constexpr const char* kPagesFolder = "pages";

LinkOpener::Runner& CurrentRunner() {
    static LinkOpener::Runner runner;
    return runner;
}

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
    if (text.size() < prefix.size()) return false;
    return std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char lower, char c) { return std::tolower(static_cast<unsigned char>(c)) == lower; });
}

// Letters, digits and the address punctuation a store or web page needs. Quotes, spaces, ';',
// '$', '`', '|', '<', '>', '\\' and control characters never appear in an address we open: the
// desktop's opener is itself a script.
bool IsAddressCharacter(char c) {
    if (std::isalnum(static_cast<unsigned char>(c))) return true;
    return std::string_view("-._~:/?#@!&+,=%").find(c) != std::string_view::npos;
}

bool IsWebAddress(const std::string& address) {
    size_t schemeEnd = StartsWithNoCase(address, "https://") ? 8 : StartsWithNoCase(address, "http://") ? 7 : 0;
    if (schemeEnd == 0 || address.size() == schemeEnd || address[schemeEnd] == '/') return false;
    for (size_t i = 0; i < address.size(); ++i) {
        if (!IsAddressCharacter(address[i])) return false;
        if (address[i] == '%' && (i + 2 >= address.size() || !std::isxdigit(static_cast<unsigned char>(address[i + 1])) ||
                                  !std::isxdigit(static_cast<unsigned char>(address[i + 2]))))
            return false;
    }
    return true;
}

// A shipped page is named by its bare file name: "about.html".
bool IsPageName(const std::string& name) {
    if (name.size() <= 5 || name.substr(name.size() - 5) != ".html") return false;
    return std::all_of(name.begin(), name.end() - 5,
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_'; });
}

std::string FileAddress(const std::string& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string out = "file://";
    for (unsigned char c : path) {
        if (std::isalnum(c) || std::string_view("/-._~").find(static_cast<char>(c)) != std::string_view::npos) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// The refused address as it can safely stand in a log line.
std::string Printable(const std::string& address) {
    std::string out;
    for (char c : address.substr(0, 160)) out += std::isprint(static_cast<unsigned char>(c)) ? c : '?';
    return out;
}

}  // namespace

std::optional<std::string> LinkOpener::Resolve(const std::string& address) {
    if (IsWebAddress(address)) return address;
    if (IsPageName(address)) {
        std::error_code ec;
        std::filesystem::path page = std::filesystem::absolute(AppPaths::ShippedFile(std::string(kPagesFolder) + "/" + address), ec);
        if (!ec && std::filesystem::is_regular_file(page, ec)) return FileAddress(page.lexically_normal().string());
    }
    return std::nullopt;
}

bool LinkOpener::Open(const std::string& address) {
    std::optional<std::string> target = Resolve(address);
    if (!target) {
        Log::Error("Refused to open the link \"" + Printable(address) + "\": only web addresses and the game's own pages open");
        return false;
    }
    if (BrowserPage::IsBrowser()) {
        // The page opens it in a new tab: a web address as it is, a shipped page from the site.
        return BrowserPage::OpenLink(IsWebAddress(address) ? address : std::string(kPagesFolder) + "/" + address);
    }
    const Runner& runner = CurrentRunner();
    bool started = runner ? runner({kOpener, *target}) : RunDetached({kOpener, *target});
    if (!started) Log::Error(std::string("Could not start ") + kOpener + " to open " + *target);
    return started;
}

void LinkOpener::SetRunner(Runner runner) { CurrentRunner() = std::move(runner); }

bool LinkOpener::RunDetached(const std::vector<std::string>& arguments) {
#ifdef __EMSCRIPTEN__
    (void)arguments;
    return false;  // a page starts no programs (links open through the page, see Open)
#else
    if (arguments.empty()) return false;
    std::vector<char*> argv;
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    // The browser outlives the click; a waiting thread reaps the opener so no zombie is left.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
#endif
}
